/*
 * Keeps the body in the physics world's list while it is enabled, and describes its settings for
 * scene data.
 */
#include "platform/physics/Body.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/physics/PhysicsWorld.h"

namespace sky {

void Body::onEnable() {
    if (auto* world = engine().service<PhysicsWorld>()) world->add(*this);
}

void Body::onDisable() {
    // No step updates a body outside the list, so the flag would stay set.
    grounded_ = false;
    if (auto* world = engine().service<PhysicsWorld>()) world->remove(*this);
}

void Body::describe(ComponentDescription<Body>& d) {
    d.field("velocity", &Body::velocity).field("useGravity", &Body::useGravity);
    d.field("kinematic", &Body::kinematic);
}

} // namespace sky
