#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sky {

/// The virtual input manager: named buttons and axes that on-screen controls and scenarios
/// drive and the character kit reads. Button "down" and "up" hold for one frame.
class VirtualInput {
    struct ButtonState {
        bool held = false, down = false, up = false;
    };

  public:
    /// A button found once by name, read each frame without looking the name up again. It
    /// stays valid for the life of the VirtualInput that gave it; an empty one reads released.
    class Button {
        friend class VirtualInput;
        const ButtonState* state_ = nullptr;
    };
    /// An axis found once by name, as Button; an empty one reads 0.
    class Axis {
        friend class VirtualInput;
        const float* value_ = nullptr;
    };

    void pressButton(std::string_view name);
    void releaseButton(std::string_view name);
    void setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }

    [[nodiscard]] bool buttonHeld(std::string_view name) const { return state(name).held; }
    [[nodiscard]] bool buttonDown(std::string_view name) const { return state(name).down; }
    [[nodiscard]] bool buttonUp(std::string_view name) const { return state(name).up; }
    [[nodiscard]] float axis(std::string_view name) const;

    /// A name nothing has pressed or set yet is taken in as released, or 0, and its handle
    /// follows it from then on.
    [[nodiscard]] Button buttonHandle(std::string_view name);
    [[nodiscard]] Axis axisHandle(std::string_view name);
    [[nodiscard]] bool buttonHeld(Button b) const { return b.state_ && b.state_->held; }
    [[nodiscard]] bool buttonDown(Button b) const { return b.state_ && b.state_->down; }
    [[nodiscard]] bool buttonUp(Button b) const { return b.state_ && b.state_->up; }
    [[nodiscard]] float axis(Axis a) const { return a.value_ ? *a.value_ : 0.f; }

    /// Clears the one-frame flags; called by the host after each frame.
    void endFrame();

  private:
    [[nodiscard]] ButtonState state(std::string_view name) const;

    // Map nodes never move and no name is ever dropped: handles point into them.
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    // Set with any one-frame flag, so that a frame in which no button moved clears nothing.
    bool anyEdge_ = false;
};

} // namespace sky
