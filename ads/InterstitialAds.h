#pragma once

#include "ads/AdMediation.h"

#include <vector>

namespace sky {

/// The networks to try for an interstitial of one placement, position 0 first.
/// Empty until a plan is applied; applying one replaces the whole list.
struct InterstitialAds {
    std::vector<MyInterstitialAdsMediation> interstitialAndVideoDetails;
};

} // namespace sky
