/*
 * Turns the keys pressed in a frame into button clicks, in two passes: one button is chosen for
 * each key, then the chosen ones are clicked.
 */
#include "platform/ui/KeyShortcut.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceClicks.h"

#include <map>

namespace sky {

void KeyShortcut::applyAll(Engine& engine, const Input& input, InterfaceClicks& pointer,
                           glm::vec2 screenPixels) {
    if (!input.anyKeyPressed()) return;
    // Later in scene order is drawn on top, so the last candidate of a key wins.
    std::map<std::string, Button*, std::less<>> chosen;
    for (KeyShortcut* shortcut : engine.findComponents<KeyShortcut>()) {
        if (!shortcut->enabled() || !input.keyPressed(shortcut->key)) continue;
        // A button that is disabled or out of reach never enters the map, so it cannot displace a
        // usable one found earlier.
        Button* button = shortcut->object().getComponent<Button>();
        if (button && button->interactable && button->isActiveAndEnabled() &&
            pointer.reachable(engine, screenPixels, *button))
            chosen[shortcut->key] = button;
    }
    // Clicking waits until the scan is over, so what a click shows cannot become a candidate for
    // the same key press.
    for (const auto& [key, button] : chosen)
        button->click();
}

void KeyShortcut::describe(ComponentDescription<KeyShortcut>& d) {
    d.field("key", &KeyShortcut::key);
}

} // namespace sky
