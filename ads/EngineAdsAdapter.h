#pragma once

#include "ads/AdAnswer.h"

#include <string>

namespace sky {

/// What the ad controller asks of the adapter of the engine vendor's ad network (EngineAdsInit).
class EngineAdsAdapter {
  public:
    virtual ~EngineAdsAdapter() = default;
    /// Starts the network with that game identifier.
    virtual AdAnswer initialize(const std::string& id) = 0;
    /// Shows an interstitial of the default placement when one is ready.
    virtual AdAnswer Show() = 0;
    /// Shows a rewarded video of the named placement when one is ready.
    virtual AdAnswer ShowRewardedAd(const std::string& zone) = 0;
    /// Records whether the network has a rewarded video ready.
    virtual AdAnswer Loadreward() = 0;
};

} // namespace sky
