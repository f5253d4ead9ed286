#pragma once

#include "ads/AdAnswer.h"

#include <string>

namespace sky {

/// What the ad controller asks of the AppLovin adapter (ApplovinInit).
class ApplovinAdapter {
  public:
    virtual ~ApplovinAdapter() = default;
    /// Starts the SDK with that SDK key and preloads an interstitial.
    virtual AdAnswer initialize(const std::string& id) = 0;
    /// Shows the preloaded interstitial when there is one.
    virtual AdAnswer ShowInterstitial() = 0;
};

} // namespace sky
