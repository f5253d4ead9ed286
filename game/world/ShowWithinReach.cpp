/*
 * Measures the distance between two objects each frame and sets a third one's visibility from it.
 */
#include "game/world/ShowWithinReach.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

void ShowWithinReach::describe(ComponentDescription<ShowWithinReach>& d) {
    d.field("target", &ShowWithinReach::target).field("shown", &ShowWithinReach::shown);
    d.field("reach", &ShowWithinReach::reach);
}

void ShowWithinReach::onStart() {
    // Looked up once, so the hero must already exist when this component starts.
    hero_ = engine().findWithTag("Player");
}

void ShowWithinReach::onUpdate() {
    // The null checks must precede the distance; an inactive target counts as out of reach, and a
    // distance of exactly reach as near.
    const bool near = hero_ && target && target->activeInHierarchy() &&
                      glm::distance(hero_->transform().position(), target->transform().position()) <= reach;
    showObject(shown, near);
}

} // namespace sky
