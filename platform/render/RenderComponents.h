#pragma once

namespace sky {

class ComponentRegistry;

/// Registers the drawing components (mesh renderer, light, camera) for scene data.
void registerRenderComponents(ComponentRegistry& registry);

} // namespace sky
