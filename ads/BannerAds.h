#pragma once

#include "ads/AdMediation.h"

#include <vector>

namespace sky {

/// A banner plan of one placement. The placement records carry none: banners always come from
/// AdMob, of the kind the screen asks for.
struct BannerAds {
    std::vector<MyBannerAdsMediation> bannerDetail;
};

} // namespace sky
