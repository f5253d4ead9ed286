#pragma once

namespace sky {
class ComponentRegistry;

/// Registers the game flow's component types (progress, level grid, loading, menus).
void registerFlowComponents(ComponentRegistry& registry);
} // namespace sky
