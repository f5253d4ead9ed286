#include "platform/ui/Toggle.h"

namespace sky {

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.invoke(on);
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener(on);
}

bool Toggle::press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    setIsOn(!isOn_);
    return true;
}

} // namespace sky
