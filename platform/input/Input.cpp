/*
 * Keeps what is held apart from what changed this frame, so a key pressed and released within one
 * frame still shows both changes. Movement adds up in named axes until endFrame() clears it
 * together with the changes, while held keys and buttons carry over.
 */
#include "platform/input/Input.h"

namespace sky {

void Input::pressKey(std::string_view key) {
    // The insertion fails for a key already held, so a repeated press does not count as a new one.
    if (held_.insert(std::string(key)).second) pressed_.insert(std::string(key));
}

void Input::releaseKey(std::string_view key) {
    auto it = held_.find(key);
    if (it == held_.end()) return;
    held_.erase(it);
    released_.insert(std::string(key));
}

void Input::pressPointer(int button) {
    if (!valid(button) || pointerHeld_[button]) return;
    pointerHeld_[button] = true;
    pointerPressed_[button] = true;
}

void Input::releasePointer(int button) {
    if (!valid(button) || !pointerHeld_[button]) return;
    pointerHeld_[button] = false;
    pointerReleased_[button] = true;
}

void Input::movePointer(glm::vec2 deltaPixels) {
    pointerPosition_ += deltaPixels;
    axes_["Mouse X"] += deltaPixels.x * kPixelsToAxis;
    axes_["Mouse Y"] += deltaPixels.y * kPixelsToAxis;
    perFrameAxesMoved_ = true;
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.f : it->second;
}

void Input::endFrame() {
    if (!pressed_.empty()) pressed_.clear();
    if (!released_.empty()) released_.clear();
    for (int i = 0; i < kPointerButtons; ++i)
        pointerPressed_[i] = pointerReleased_[i] = false;
    if (!perFrameAxesMoved_) return;
    perFrameAxesMoved_ = false;
    // Axes under other names keep their value across frames, even though setAxis() raises the same
    // flag.
    for (const char* perFrame : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        if (auto it = axes_.find(perFrame); it != axes_.end()) it->second = 0.f;
}

} // namespace sky
