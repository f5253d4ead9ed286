#pragma once

namespace sky {

class ComponentRegistry;

/// Registers the interface widgets for scene data.
void registerUiComponents(ComponentRegistry& registry);

} // namespace sky
