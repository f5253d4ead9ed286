#pragma once

namespace sky {
class ComponentRegistry;

/// Registers the cross-promotion component types (the pop-up).
void registerPromoComponents(ComponentRegistry& registry);
} // namespace sky
