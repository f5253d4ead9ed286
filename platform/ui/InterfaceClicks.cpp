/*
 * Carries the pointer from press to release: press() remembers the receiver at or above the object
 * hit, move() drags only a slider, and release() acts on a button or toggle only if it is the
 * receiver again. Questions of place go to the shared layout_, and pointers into it hold only
 * until the next collect().
 */
#include "platform/ui/InterfaceClicks.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace sky {

namespace {

Component* receiverOn(const SceneObject& object) {
    for (const auto& component : object.components()) {
        Component* c = component.get();
        const bool receives =
            dynamic_cast<Button*>(c) || dynamic_cast<Toggle*>(c) || dynamic_cast<Slider*>(c);
        // A disabled receiver is skipped and the search goes on to the parents. A button that is
        // merely not interactable still receives the press, and click() then refuses it.
        if (receives && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

} // namespace

SceneObject* InterfaceClicks::hitAt(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point,
                                    bool laidOut) {
    if (!laidOut) layout_.collect(engine, screenPixels);
    const InterfaceRect* hit = layout_.topmostAt(point);
    return hit ? hit->object : nullptr;
}

Component* InterfaceClicks::receiverFor(const SceneObject* hit) {
    for (const SceneObject* o = hit; o; o = o->parent())
        if (Component* receiver = receiverOn(*o)) return receiver;
    return nullptr;
}

void InterfaceClicks::press(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point, bool laidOut) {
    SceneObject* hit = hitAt(engine, screenPixels, point, laidOut);
    lastPressed_ = hit;
    pressed_ = receiverFor(hit);
    if (dynamic_cast<Slider*>(pressed_.get())) dragTo(engine, screenPixels, point);
}

void InterfaceClicks::move(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point) {
    if (dynamic_cast<Slider*>(pressed_.get())) dragTo(engine, screenPixels, point);
}

bool InterfaceClicks::release(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point, bool laidOut) {
    Component* pressed = pressed_.get();
    // Ends the press whatever follows, so a second release without a new press returns false.
    pressed_ = nullptr;
    if (!pressed) return false;
    if (auto* slider = dynamic_cast<Slider*>(pressed)) return slider->interactable;
    // Compares receivers, not objects hit: a press on a button's label and a release on its
    // picture still click.
    if (receiverFor(hitAt(engine, screenPixels, point, laidOut)) != pressed) return false;
    if (auto* button = dynamic_cast<Button*>(pressed)) return button->click();
    if (auto* toggle = dynamic_cast<Toggle*>(pressed)) return toggle->press();
    return false;
}

void InterfaceClicks::dragTo(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point) {
    auto* slider = dynamic_cast<Slider*>(pressed_.get());
    layout_.collect(engine, screenPixels);
    const InterfaceRect* track = slider ? layout_.find(slider->object()) : nullptr;
    if (!track || track->size.x <= 0.f) return;
    const float left = track->centre.x - track->size.x * 0.5f;
    // A track centred at 100 and 200 wide starts at 0, so a pointer at 50 gives 0.25, which on a
    // range of 0 to 8 is the value 2.
    const float share = std::clamp((point.x - left) / track->size.x, 0.f, 1.f);
    slider->drag(slider->minValue + (slider->maxValue - slider->minValue) * share);
}

bool InterfaceClicks::reachable(const Engine& engine, glm::vec2 screenPixels, const Component& receiver) {
    layout_.collect(engine, screenPixels);
    const InterfaceRect* rect = layout_.find(receiver.object());
    if (!rect) return true;
    const InterfaceRect* hit = layout_.topmostAt(rect->centre);
    return receiverFor(hit ? hit->object : nullptr) == &receiver;
}

std::optional<InterfaceRect> InterfaceClicks::rectOf(const Engine& engine, glm::vec2 screenPixels,
                                                     const SceneObject& object) {
    layout_.collect(engine, screenPixels);
    const InterfaceRect* rect = layout_.find(object);
    if (!rect) return std::nullopt;
    // Returned as a copy, since the next collect() clears the list this points into.
    return *rect;
}

} // namespace sky
