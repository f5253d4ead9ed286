#include "platform/ui/InterfaceClicks.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace sky {

namespace {

Component* clickableOn(const SceneObject& object) {
    for (const auto& component : object.components()) {
        const bool clickable =
            dynamic_cast<Button*>(component.get()) || dynamic_cast<Toggle*>(component.get());
        if (clickable && component->isActiveAndEnabled()) return component.get();
    }
    return nullptr;
}

} // namespace

Component* InterfaceClicks::receiverAt(const Engine& engine, glm::vec2 point) {
    // Laid out afresh: a click may have changed the interface since the last frame was drawn.
    layout_.collect(engine);
    const InterfaceRect* hit = layout_.topmostAt(point);
    for (const SceneObject* o = hit ? hit->object : nullptr; o; o = o->parent())
        if (Component* receiver = clickableOn(*o)) return receiver;
    return nullptr;
}

void InterfaceClicks::press(const Engine& engine, glm::vec2 point) {
    pressed_ = receiverAt(engine, point);
}

void InterfaceClicks::release(const Engine& engine, glm::vec2 point) {
    Component* pressed = pressed_.get();
    pressed_ = nullptr;
    if (!pressed || receiverAt(engine, point) != pressed) return;
    if (auto* button = dynamic_cast<Button*>(pressed)) button->click();
    if (auto* toggle = dynamic_cast<Toggle*>(pressed)) toggle->press();
}

} // namespace sky
