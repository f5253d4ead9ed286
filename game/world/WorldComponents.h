#pragma once

namespace sky {
class ComponentRegistry;

/// Registers the world's component types (level start, sound helpers, player abilities, interface helpers).
void registerWorldComponents(ComponentRegistry& registry);
} // namespace sky
