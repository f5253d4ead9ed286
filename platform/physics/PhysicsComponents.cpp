/*
 * Ties component types to name strings for scene data; the strings stay as they are when a C++
 * class is renamed.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace sky {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<Body>("Body");
}

} // namespace sky
