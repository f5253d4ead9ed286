/*
 * Holds named buttons and axes in maps, and hands out handles that point straight at the entries,
 * so a handle sees later writes without another lookup. Only a change of the held state marks a
 * button down or up; endFrame() clears those marks and leaves held buttons and axis values
 * standing.
 */
#include "platform/input/VirtualInput.h"

namespace sky {

void VirtualInput::pressButton(std::string_view name) {
    ButtonState& s = buttons_[std::string(name)];
    if (s.held) return;
    s.held = true;
    s.down = true;
    anyEdge_ = true;
}

void VirtualInput::releaseButton(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end() || !it->second.held) return;
    it->second.held = false;
    it->second.up = true;
    anyEdge_ = true;
}

float VirtualInput::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.f : it->second;
}

VirtualInput::ButtonState VirtualInput::state(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? ButtonState{} : it->second;
}

VirtualInput::Button VirtualInput::buttonHandle(std::string_view name) {
    auto it = buttons_.find(name);
    // The entry must exist before a handle can point at it, so an unknown name is added here,
    // unlike in state(), which leaves the map alone.
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
    Button b;
    b.state_ = &it->second;
    return b;
}

VirtualInput::Axis VirtualInput::axisHandle(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), 0.f).first;
    Axis a;
    a.value_ = &it->second;
    return a;
}

void VirtualInput::endFrame() {
    if (!anyEdge_) return;
    anyEdge_ = false;
    for (auto& [name, s] : buttons_)
        s.down = s.up = false;
}

} // namespace sky
