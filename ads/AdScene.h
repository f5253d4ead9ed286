#pragma once

#include "ads/AdMediation.h"
#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/NativeAds.h"
#include "ads/RewardedAds.h"

#include <optional>

namespace sky {

/// The plans of one placement number (0 to 4): which networks its interstitial, rewarded and
/// native requests try, and in which order.
struct AdScene {
    /// A label that nothing reads.
    AdsPlacement placeholderName = AdsPlacement::MainMenu;
    InterstitialAds interstialScene;
    RewardedAds rewardedScene;
    /// Never made: banners do not follow a plan.
    std::optional<BannerAds> bannerScene;
    NativeAds nativeAdScene;
};

} // namespace sky
