#pragma once

namespace sky {

class ComponentRegistry;

/// Registers the kits' components (hero, enemy, damage volume, projectile, bike, mini-map) for
/// scene data.
void registerKitComponents(ComponentRegistry& registry);

} // namespace sky
