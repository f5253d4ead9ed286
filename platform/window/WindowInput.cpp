/*
 * Translates SDL events into calls on the runtime's input state and interface pointer. handle
 * sorts them by type; mouse and finger events then take much the same path: a press or release is
 * first offered to the ad, and if it is the game's, pointerTo places the pointer and leftPress
 * passes on what the left button or first finger did, as leftDrag does for moves. Positions stay
 * in window points until pointerTo and interfacePoint convert them with the sizes from
 * setViewport, which must therefore be current before events are handled.
 */
#include "platform/window/WindowInput.h"

#include "platform/runtime/Runtime.h"
#include "platform/sdk/AdCover.h"

namespace sky {

void WindowInput::setViewport(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // At least one point and one pixel, so that a window of size 0 does not lead to a division by
    // zero. 1280x720 points on 2560x1440 pixels give a scale of 2.
    windowPoints_ = glm::max(glm::vec2(windowPoints), glm::vec2(1.f));
    drawablePixels_ = glm::max(glm::vec2(drawablePixels), glm::vec2(1.f));
    pixelsPerPoint_ = drawablePixels_ / windowPoints_;
}

std::string WindowInput::keyName(SDL_Keycode key) {
    return SDL_GetKeyName(key);
}

int WindowInput::pointerButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

void WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button);
        break;
    case SDL_MOUSEMOTION:
        mouseMotion(event.motion);
        break;
    case SDL_MOUSEWHEEL:
        wheel(event.wheel);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        finger(event.tfinger);
        break;
    default:
        break;
    }
}

void WindowInput::key(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    runtime_.input().noteTouch(false);
    const std::string name = keyName(event.keysym.sym);
    if (name.empty()) return;
    if (event.type == SDL_KEYDOWN)
        runtime_.pressKey(name);
    else
        runtime_.releaseKey(name);
}

void WindowInput::mouseButton(const SDL_MouseButtonEvent& event) {
    // SDL repeats touches as mouse events; the finger events already carry them.
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const int button = pointerButton(event.button);
    if (button < 0) return;
    runtime_.input().noteTouch(false);
    const glm::vec2 at{static_cast<float>(event.x), static_cast<float>(event.y)};
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // For the ad only a left press counts as down; other buttons and all releases are passed with
    // down false. Any answer but Press::Game ends the event here, before the pointer moves.
    if (adTakes(down && button == 0, at)) return;
    pointerTo(at, {0.f, 0.f});
    if (down)
        runtime_.input().pressPointer(button);
    else
        runtime_.input().releasePointer(button);
    if (button == 0) leftPress(down, at);
}

void WindowInput::mouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const glm::vec2 at{static_cast<float>(event.x), static_cast<float>(event.y)};
    pointerTo(at, {static_cast<float>(event.xrel), static_cast<float>(event.yrel)});
    // state holds the buttons that are down during the move, so moving without the left one is no
    // drag.
    if (event.state & SDL_BUTTON_LMASK) leftDrag(at);
}

void WindowInput::wheel(const SDL_MouseWheelEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const float flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
    // Two notches give 0.2, or -0.2 when SDL reports the direction as flipped.
    runtime_.input().scroll(event.preciseY * flip * kScrollPerNotch);
}

void WindowInput::finger(const SDL_TouchFingerEvent& event) {
    if (event.type == SDL_FINGERDOWN && !finger_) finger_ = event.fingerId;
    // Other fingers are ignored while the first one touches. One that stays down after it does not
    // take over, as only a new SDL_FINGERDOWN sets finger_.
    if (finger_ != event.fingerId) return;
    runtime_.input().noteTouch(true);
    // Finger positions are fractions of the window.
    const glm::vec2 at = glm::vec2(event.x, event.y) * windowPoints_;
    const bool down = event.type == SDL_FINGERDOWN;
    if (event.type != SDL_FINGERMOTION && adTakes(down, at)) {
        // Let go even when the ad takes the release, or a later finger with another id would be
        // ignored.
        if (!down) finger_.reset();
        return;
    }
    pointerTo(at, glm::vec2(event.dx, event.dy) * windowPoints_);
    if (event.type == SDL_FINGERMOTION) {
        leftDrag(at);
        return;
    }
    if (down)
        runtime_.input().pressPointer(0);
    else
        runtime_.input().releasePointer(0);
    leftPress(down, at);
    if (!down) finger_.reset();
}

void WindowInput::pointerTo(glm::vec2 windowPoints, glm::vec2 movedPoints) {
    // Window points run down from the top left; the game's pixels run up from the bottom left.
    const glm::vec2 moved = movedPoints * pixelsPerPoint_ * glm::vec2(1.f, -1.f);
    const glm::vec2 pixels = windowPoints * pixelsPerPoint_;
    if (moved != glm::vec2(0.f)) runtime_.input().movePointer(moved);
    // In a 1280x720 window at scale 1, the point (100, 20) becomes (100, 700).
    runtime_.input().setPointerPosition({pixels.x, drawablePixels_.y - pixels.y});
}

glm::vec2 WindowInput::interfacePoint(glm::vec2 windowPoints) const {
    // The interface's origin is the window's centre.
    const glm::vec2 pixels = windowPoints * pixelsPerPoint_;
    // In that same window (100, 20) becomes (-540, 340), and the middle (640, 360) becomes (0, 0).
    return {pixels.x - drawablePixels_.x * 0.5f, drawablePixels_.y * 0.5f - pixels.y};
}

// A full-screen ad covers the game: its presses are the ad's.
bool WindowInput::adTakes(bool down, glm::vec2 windowPoints) {
    return AdCover::press(runtime_.adSdks().screen(), down, interfacePoint(windowPoints), drawablePixels_) !=
           AdCover::Press::Game;
}

void WindowInput::leftPress(bool down, glm::vec2 windowPoints) {
    InterfaceClicks& pointer = runtime_.pointer();
    if (down)
        pointer.press(runtime_.engine(), drawablePixels_, interfacePoint(windowPoints));
    else
        (void)pointer.release(runtime_.engine(), drawablePixels_, interfacePoint(windowPoints));
}

void WindowInput::leftDrag(glm::vec2 windowPoints) {
    runtime_.pointer().move(runtime_.engine(), drawablePixels_, interfacePoint(windowPoints));
}

} // namespace sky
