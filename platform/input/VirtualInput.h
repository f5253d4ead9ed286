#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sky {

/// The virtual input manager: named buttons and axes that on-screen controls and scenarios
/// drive and the character kit reads. Button "down" and "up" hold for one frame.
class VirtualInput {
  public:
    void pressButton(std::string_view name);
    void releaseButton(std::string_view name);
    void setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }

    [[nodiscard]] bool buttonHeld(std::string_view name) const { return state(name).held; }
    [[nodiscard]] bool buttonDown(std::string_view name) const { return state(name).down; }
    [[nodiscard]] bool buttonUp(std::string_view name) const { return state(name).up; }
    [[nodiscard]] float axis(std::string_view name) const;

    /// Clears the one-frame flags; called by the host after each frame.
    void endFrame();

  private:
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    [[nodiscard]] ButtonState state(std::string_view name) const;

    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
};

} // namespace sky
