/*
 * Keeps a number within a range and passes changes on; a user's drag ends in the same setter that
 * code calls.
 */
#include "platform/ui/Slider.h"

#include "platform/data/ComponentDescription.h"

#include <algorithm>

namespace sky {

void Slider::setValue(float value) {
    // std::clamp needs the lower bound first, so the ends are ordered here and a range of 10 down
    // to 0 works too.
    const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (clamped == value_) return;
    value_ = clamped;
    showValue();
    onValueChanged.invoke(value_);
    // A copy, so a listener may add or clear listeners while the loop runs.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener(value_);
}

bool Slider::drag(float value) {
    if (!interactable || !isActiveAndEnabled()) return false;
    setValue(value);
    return true;
}

void Slider::showValue() {
    if (!fill) return;
    const float range = maxValue - minValue;
    // With a range of 2 to 6, a value of 3 fills 1 / 4 = 0.25; a range of no width counts as full.
    fill->setFillAmount(range != 0.f ? (value_ - minValue) / range : 1.f);
}

void Slider::describe(ComponentDescription<Slider>& d) {
    d.field("value", &Slider::value_)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue);
    d.field("interactable", &Slider::interactable).field("onValueChanged", &Slider::onValueChanged);
    d.field("fill", &Slider::fill);
}

} // namespace sky
