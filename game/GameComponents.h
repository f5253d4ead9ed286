#pragma once

namespace sky {
class ComponentRegistry;

/// Registers every game component type that scene data may name.
void registerGameComponents(ComponentRegistry& registry);
} // namespace sky
