/*
 * Holds an on/off state and brings the checkmark in line before telling anyone; a user's press
 * ends in the same setter that code calls.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

void Toggle::setIsOn(bool on) {
    // A listener that sets the same state again stops here, so it does not start another round of
    // calls.
    if (isOn_ == on) return;
    isOn_ = on;
    showState();
    onValueChanged.invoke(on);
    // A copy, so a listener may add or clear listeners while the loop runs.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener(on);
}

bool Toggle::press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::showState() {
    showObject(checkmark, isOn_);
}

void Toggle::describe(ComponentDescription<Toggle>& d) {
    d.field("isOn", &Toggle::isOn_).field("interactable", &Toggle::interactable);
    d.field("onValueChanged", &Toggle::onValueChanged).field("checkmark", &Toggle::checkmark);
}

} // namespace sky
