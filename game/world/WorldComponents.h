#pragma once

namespace sky {
class ComponentRegistry;

/// Registers the world's component types (sound, player abilities, interface helpers).
void registerWorldComponents(ComponentRegistry& registry);
} // namespace sky
