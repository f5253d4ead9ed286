#pragma once

#include "ads/AdAnswer.h"

#include <string>

namespace sky {

/// What the ad controller asks of the Audience Network interstitial adapter (FacebookInit).
class FacebookAdapter {
  public:
    virtual ~FacebookAdapter() = default;
    /// Makes the interstitial of that placement and starts loading it.
    virtual AdAnswer Init_Fb(const std::string& id) = 0;
    /// Asks the interstitial to show.
    virtual AdAnswer ShowInterstitial() = 0;
};

} // namespace sky
