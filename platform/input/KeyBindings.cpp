/*
 * Turns the key changes of a frame into button and axis writes on the virtual input. apply() reads
 * changes that Input drops in endFrame(), so it has to run before that call. When two key pairs of
 * one axis change in the same frame, the pair bound later has the last word.
 */
#include "platform/input/KeyBindings.h"

#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace sky {

KeyBindings KeyBindings::standard() {
    KeyBindings keys;
    keys.bindAxis("A", "D", "Horizontal");
    keys.bindAxis("Left", "Right", "Horizontal");
    keys.bindAxis("S", "W", "Vertical");
    keys.bindAxis("Down", "Up", "Vertical");
    keys.bindButton("Left Shift", "Sprint");
    keys.bindButton("Space", "Jump");
    keys.bindButton("C", "Fly Down");
    keys.bindButton("J", "Punch");
    keys.bindButton("K", "Kick");
    // The camera: a right stick on the keyboard.
    keys.bindAxis("Z", "X", "Camera X");
    keys.bindAxis("F", "R", "Camera Y");
    return keys;
}

void KeyBindings::apply(const Input& input, VirtualInput& virtualInput) const {
    // Most frames no key moves: nothing to look up.
    if (!input.anyKeyChanged()) return;
    for (const auto& b : buttons_) {
        if (input.keyPressed(b.key)) virtualInput.pressButton(b.button);
        if (input.keyReleased(b.key)) virtualInput.releaseButton(b.button);
    }
    for (const auto& a : axes_) {
        const bool changed = input.keyPressed(a.negativeKey) || input.keyReleased(a.negativeKey) ||
                             input.keyPressed(a.positiveKey) || input.keyReleased(a.positiveKey);
        if (!changed) continue;
        // Taken from the keys held now, not from the change: with A and D both down the axis is 1
        // - 1 = 0, and letting go of A then gives 1.
        const float value =
            (input.keyHeld(a.positiveKey) ? 1.f : 0.f) - (input.keyHeld(a.negativeKey) ? 1.f : 0.f);
        virtualInput.setAxis(a.axis, value);
    }
}

} // namespace sky
