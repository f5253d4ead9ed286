/*
 * Turns sideways pointer travel into yaw frame by frame, with startPos carrying the last sample
 * from one update to the next.
 */
#include "game/world/RotateController.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/Input.h"

#include <glm/gtc/quaternion.hpp>

namespace sky {

void RotateController::onUpdate() {
    const float angle = dragDegrees();
    if (angle == 0.f) return;
    // Multiplying from the left turns the object about the fixed Y axis, not its own, possibly
    // tilted one.
    transform().setRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.f, 1.f, 0.f)) *
                            transform().rotation());
}

float RotateController::dragDegrees() {
    const Input* input = engine().service<Input>();
    if (!input) return 0.f;
    // The press frame only records a starting point; otherwise the first drag step would be
    // measured from a stale position.
    if (input->pointerPressed(0)) {
        startPos = input->pointerPosition();
        return 0.f;
    }
    if (input->pointerHeld(0)) {
        const float angle = input->pointerPosition().x - startPos.x;
        // Moving the sample up makes the result a per-frame step: x going 100, 112, 112 gives 12
        // degrees, then 0.
        startPos = input->pointerPosition();
        return angle;
    }
    if (input->pointerReleased(0)) startPos = glm::vec2(0.f);
    return 0.f;
}

void RotateController::describe(ComponentDescription<RotateController>& d) {
    d.field("startPos", &RotateController::startPos);
}

} // namespace sky
