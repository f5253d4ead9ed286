/*
 * Looks at the kind of the last input on enabling and on each update, and shows one of two objects
 * to match.
 */
#include "platform/ui/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/Input.h"

namespace sky {

void TouchControls::follow() {
    const Input* input = engine().service<Input>();
    // Without an Input service this is false, so the keyboard's object is the one shown.
    const bool touch = input && input->lastInputWasTouch();
    showObject(touchOnly, touch);
    showObject(keyboardOnly, !touch);
}

void TouchControls::describe(ComponentDescription<TouchControls>& d) {
    d.field("touchOnly", &TouchControls::touchOnly).field("keyboardOnly", &TouchControls::keyboardOnly);
}

} // namespace sky
