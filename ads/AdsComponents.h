#pragma once

namespace sky {
class ComponentRegistry;

/// Registers the advertising layer's component types (the ad controller).
void registerAdsComponents(ComponentRegistry& registry);
} // namespace sky
