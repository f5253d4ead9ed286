#pragma once

#include "ads/AdmobBannerAdapter.h"
#include "platform/sdk/AdmobBannerView.h"
#include "platform/sdk/BannerSize.h"

#include <memory>
#include <string>

namespace sky {

class AdmobSdk;

/// AdMob banners of two kinds: kind 0 of the custom size at the custom position, kind 1 of the
/// smart size at the top (the loading screens'). A new request of a kind replaces its view
/// without taking the old one down, and a destroyed view keeps its reference. Banners have no
/// events; a banner that fails to load just does not appear.
class AdmobBanner final : public AdmobBannerAdapter {
  public:
    explicit AdmobBanner(AdmobSdk& sdk) : sdk_(sdk) {}

    /// Banner kind 0.
    std::shared_ptr<AdmobBannerView> bannerView;
    /// Banner kind 1.
    std::shared_ptr<AdmobBannerView> bannerViewloading;
    /// Kind 0's size, made anew at each of its requests.
    BannerSize adSize;

    /// In test mode AdMob's sample banner unit stands in for adUnitId.
    AdAnswer RequestBanner(const std::string& adUnitId) override;
    /// Test mode plays no part here.
    AdAnswer RequestBannerLoding(const std::string& adUnitId) override;
    AdAnswer DestroyBanner() override;

  private:
    static void takeDown(AdmobBannerView* view);

    AdmobSdk& sdk_;
};

} // namespace sky
