#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.invoke();
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener();
    return true;
}

void Button::describe(ComponentDescription<Button>& d) {
    d.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

} // namespace sky
