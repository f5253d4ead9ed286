/*
 * Looks up the animator when the component starts and then forwards two named operations to it as
 * triggers.
 */
#include "game/world/AnimationController.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"
#include "platform/kits/HeroController.h"

namespace sky {

// Both lookups replace whatever the fields held; without an Animator on the object, go and back do
// nothing.
void AnimationController::onStart() {
    character = object().getComponent<HeroController>();
    animator = object().getComponent<Animator>();
}

void AnimationController::go() {
    if (animator) animator->setTrigger("go");
}

void AnimationController::back() {
    if (animator) animator->setTrigger("back");
}

void AnimationController::describe(ComponentDescription<AnimationController>& d) {
    d.operation("go", &AnimationController::go).operation("back", &AnimationController::back);
}

} // namespace sky
