#pragma once

namespace sky {

class ComponentRegistry;

/// Registers the animator and the particle system for scene data.
void registerAnimComponents(ComponentRegistry& registry);

} // namespace sky
