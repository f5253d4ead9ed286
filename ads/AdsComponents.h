#pragma once

namespace sky {
class ComponentRegistry;

/// Registers the advertising layer's component types: the ad controller, the remote
/// configuration reader and the screens' ad triggers.
void registerAdsComponents(ComponentRegistry& registry);
} // namespace sky
