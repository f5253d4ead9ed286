/*
 * Books its object's removal at start, then moves it a step per frame.
 */
#include "game/world/ThrowObject.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

void ThrowObject::onStart() {
    engine().destroy(object(), duration);
}

void ThrowObject::onUpdate() {
    // The direction's length scales the pace as well: with the defaults, a 0.05 s frame covers 20
    // * 0.05 = 1 unit.
    transform().translate(transform().rotation() * relativeDirection * (Speed * time().deltaTime));
}

void ThrowObject::describe(ComponentDescription<ThrowObject>& d) {
    d.field("Speed", &ThrowObject::Speed)
        .field("relativeDirection", &ThrowObject::relativeDirection)
        .field("duration", &ThrowObject::duration);
}

} // namespace sky
