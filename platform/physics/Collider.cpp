/*
 * Enters the collider in the physics world while it is enabled.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/physics/PhysicsWorld.h"

namespace sky {

void Collider::onEnable() {
    // Fields may have changed while it was disabled, so the volume is sized anew.
    shapeKept_ = false;
    if (auto* world = engine().service<PhysicsWorld>()) world->add(*this);
}

void Collider::onDisable() {
    if (auto* world = engine().service<PhysicsWorld>()) world->remove(*this);
}

} // namespace sky
