#pragma once

namespace sky {
class ComponentRegistry;

/// Registers the component types that flow and world share (the sound player, the event hub).
void registerCommonComponents(ComponentRegistry& registry);
} // namespace sky
