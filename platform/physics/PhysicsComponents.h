#pragma once

namespace sky {

class ComponentRegistry;

/// Registers the colliders and the body for scene data.
void registerPhysicsComponents(ComponentRegistry& registry);

} // namespace sky
