#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace sky {

class Runtime;

/// Hands the window's keyboard, mouse and touch events to the game's input state, and left
/// clicks and taps to the runtime's interface pointer. While an ad network
/// has a full-screen ad up, the presses, taps and key presses are the ad's (AdCover).
///
/// Keys are named as SDL names them (SDL_GetKeyName), which is what is printed on the key:
/// "A" to "Z", "0" to "9", "Space", "Return", "Escape", "Tab", "Backspace", "Up", "Down",
/// "Left", "Right", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt",
/// "Right Alt", "F1" to "F12", "Keypad 1", ... Mouse buttons are pointer buttons 0 (left),
/// 1 (right) and 2 (middle); the first finger on a touch screen is button 0. The pointer
/// position is in window pixels from the bottom left, +y up, and its movement feeds the
/// "Mouse X"/"Mouse Y" axes; the wheel feeds "Mouse ScrollWheel".
class WindowInput {
  public:
    /// The wheel axis moves by a tenth per notch, the usual scale of that axis.
    static constexpr float kScrollPerNotch = 0.1f;

    explicit WindowInput(Runtime& runtime) : runtime_(runtime) {}

    /// The window's size in screen points and in drawable pixels (they differ on high-density
    /// screens); events come in points and the game works in pixels.
    void setViewport(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
    void handle(const SDL_Event& event);

    /// The game's name for a key; empty for keys SDL has no name for.
    [[nodiscard]] static std::string keyName(SDL_Keycode key);
    /// The pointer button of an SDL mouse button; -1 for the extra buttons.
    [[nodiscard]] static int pointerButton(Uint8 sdlButton);

  private:
    void key(const SDL_KeyboardEvent& event);
    void mouseButton(const SDL_MouseButtonEvent& event);
    void mouseMotion(const SDL_MouseMotionEvent& event);
    void finger(const SDL_TouchFingerEvent& event);
    void wheel(const SDL_MouseWheelEvent& event);
    void pointerTo(glm::vec2 windowPoints, glm::vec2 movedPoints);
    void leftPress(bool down, glm::vec2 windowPoints);
    void leftDrag(glm::vec2 windowPoints);
    /// Interface pixels (from the window's centre, +y up) of a point in window points.
    [[nodiscard]] glm::vec2 interfacePoint(glm::vec2 windowPoints) const;
    bool adTakes(bool down, glm::vec2 windowPoints);

    Runtime& runtime_;
    glm::vec2 pixelsPerPoint_{1.f};
    glm::vec2 drawablePixels_{1.f};
    glm::vec2 windowPoints_{1.f};
    /// The finger that acts as the pointer while it touches.
    std::optional<SDL_FingerID> finger_;
};

} // namespace sky
