#pragma once

namespace sky {
class ComponentRegistry;

/// Registers the cross-promotion component types (the pop-up, the storage permission request).
void registerPromoComponents(ComponentRegistry& registry);
} // namespace sky
