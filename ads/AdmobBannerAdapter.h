#pragma once

#include "ads/AdAnswer.h"

#include <string>

namespace sky {

/// What the ad controller asks of the AdMob banner adapter (AdmobBanner).
class AdmobBannerAdapter {
  public:
    virtual ~AdmobBannerAdapter() = default;
    /// Banner kind 0: a banner of the custom size at the custom position.
    virtual AdAnswer RequestBanner(const std::string& adUnitId) = 0;
    /// Banner kind 1: the banner of the loading screens, at the top.
    virtual AdAnswer RequestBannerLoding(const std::string& adUnitId) = 0;
    /// Removes the banners of both kinds.
    virtual AdAnswer DestroyBanner() = 0;
};

} // namespace sky
