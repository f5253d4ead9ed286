/*
 * Eases the object between its rotation at creation and an offset pose chosen by the animator's
 * current state, re-picking the goal each update.
 */
#include "platform/anim/StatePose.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentDescription.h"

#include <algorithm>
#include <cmath>

namespace sky {

void StatePose::onCreate() {
    rest_ = transform().localRotation();
}

void StatePose::onUpdate() {
    const bool posed = animator && animator->currentState() == state;
    const glm::quat goal = posed ? rest_ * Transform::fromEulerDegrees(rotation) : rest_;
    const glm::quat now = transform().localRotation();
    // The absolute value treats q and -q as the same turn, and the cap at 1 keeps rounding from
    // making acos NaN.
    const float apart = glm::degrees(2.f * std::acos(std::min(std::abs(glm::dot(now, goal)), 1.f)));
    if (apart < 1e-3f) return;
    // With 90 degrees left, 180 degrees per second and a 0.1 s frame, this is 18 / 90 = 0.2.
    const float step = std::min(1.f, degreesPerSecond * time().deltaTime / apart);
    transform().setLocalRotation(glm::slerp(now, goal, step));
}

void StatePose::describe(ComponentDescription<StatePose>& d) {
    d.field("animator", &StatePose::animator)
        .field("state", &StatePose::state)
        .field("rotation", &StatePose::rotation)
        .field("degreesPerSecond", &StatePose::degreesPerSecond);
}

} // namespace sky
