#pragma once

#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace sky {

/// The input state of the current frame, set by the host before each frame. "Pressed" and
/// "released" hold for the one frame in which they happened; the pointer axes and the wheel
/// are per-frame movements.
class Input {
  public:
    static constexpr int kPointerButtons = 3;

    // Set by the host ----------------------------------------------------------------------
    void pressKey(std::string_view key);
    void releaseKey(std::string_view key);
    /// Button 0 is the left button and the first touch.
    void pressPointer(int button);
    void releasePointer(int button);
    /// Moves the pointer; the "Mouse X"/"Mouse Y" axes receive the movement scaled to axis units.
    void movePointer(glm::vec2 deltaPixels);
    void setPointerPosition(glm::vec2 pixels) { pointerPosition_ = pixels; }
    void scroll(float amount) {
        axes_["Mouse ScrollWheel"] += amount;
        perFrameAxesMoved_ = true;
    }
    /// Sets a named axis directly (scenarios and the on-screen controls).
    void setAxis(std::string_view name, float value) {
        axes_[std::string(name)] = value;
        perFrameAxesMoved_ = true;
    }
    /// Whether the input that just came was a touch (true) or a key or the mouse (false).
    void noteTouch(bool touch) { lastInputWasTouch_ = touch; }
    /// Clears what held for this frame only; called by the host after each frame.
    void endFrame();

    // Read by the game ---------------------------------------------------------------------
    [[nodiscard]] bool keyHeld(std::string_view key) const { return held_.count(key) > 0; }
    [[nodiscard]] bool keyPressed(std::string_view key) const { return pressed_.count(key) > 0; }
    [[nodiscard]] bool keyReleased(std::string_view key) const { return released_.count(key) > 0; }
    [[nodiscard]] bool anyKeyPressed() const { return !pressed_.empty(); }
    [[nodiscard]] bool anyKeyChanged() const { return !pressed_.empty() || !released_.empty(); }
    /// The last input was a finger on the screen; false before any input.
    [[nodiscard]] bool lastInputWasTouch() const { return lastInputWasTouch_; }
    [[nodiscard]] bool pointerHeld(int button) const { return valid(button) && pointerHeld_[button]; }
    [[nodiscard]] bool pointerPressed(int button) const { return valid(button) && pointerPressed_[button]; }
    [[nodiscard]] bool pointerReleased(int button) const { return valid(button) && pointerReleased_[button]; }
    [[nodiscard]] glm::vec2 pointerPosition() const { return pointerPosition_; }
    /// "Mouse X", "Mouse Y", "Mouse ScrollWheel" and any axis set by name; 0 when never set.
    [[nodiscard]] float axis(std::string_view name) const;

    /// Axis units per pixel of pointer movement.
    static constexpr float kPixelsToAxis = 0.1f;

  private:
    [[nodiscard]] static bool valid(int button) { return button >= 0 && button < kPointerButtons; }

    std::set<std::string, std::less<>> held_, pressed_, released_;
    bool pointerHeld_[kPointerButtons] = {};
    bool pointerPressed_[kPointerButtons] = {};
    bool pointerReleased_[kPointerButtons] = {};
    glm::vec2 pointerPosition_{0.f};
    std::map<std::string, float, std::less<>> axes_;
    bool lastInputWasTouch_ = false;
    // Whether a per-frame axis may hold movement: most frames none does, and nothing is reset.
    bool perFrameAxesMoved_ = false;
};

} // namespace sky
