#pragma once

#include <string>
#include <vector>

namespace sky {

class Input;
class VirtualInput;

/// Keys that drive the virtual input manager, so the hero can be played from a keyboard as
/// well as with the on-screen controls. Only keys that changed this frame write to the
/// virtual input, so the on-screen controls keep what they set while no bound key moves.
class KeyBindings {
  public:
    /// The game's keyboard layout (see the README).
    [[nodiscard]] static KeyBindings standard();

    void bindButton(std::string key, std::string button) {
        buttons_.push_back({std::move(key), std::move(button)});
    }
    void bindAxis(std::string negativeKey, std::string positiveKey, std::string axis) {
        axes_.push_back({std::move(negativeKey), std::move(positiveKey), std::move(axis)});
    }

    /// Hands this frame's key changes on to the virtual input.
    void apply(const Input& input, VirtualInput& virtualInput) const;

  private:
    struct Button {
        std::string key, button;
    };
    struct Axis {
        std::string negativeKey, positiveKey, axis;
    };
    std::vector<Button> buttons_;
    std::vector<Axis> axes_;
};

} // namespace sky
