/*
 * Creates AdMob banner views, starts their loading and takes them down again. Each request method
 * fills its own view pointer, and DestroyBanner works through both.
 */
#include "ads/AdmobBanner.h"

#include "ads/AdTestMode.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdmobSdk.h"

namespace sky {

namespace {
// AdMob's published sample unit for banners.
constexpr const char* kSampleBannerUnit = "ca-app-pub-3940256099942544/6300978111";
constexpr int kCustomWidth = 250;
constexpr int kCustomHeight = 50;
constexpr int kCustomX = 30;
constexpr int kCustomY = 250;
} // namespace

AdAnswer AdmobBanner::RequestBanner(const std::string& adUnitId) {
    adSize = BannerSize{kCustomWidth, kCustomHeight};
    // A copy, so test mode can swap the unit without touching the caller's text.
    std::string unit = adUnitId;
    if (adTestMode()) {
        log().info("Admob banner Test_Ads");
        unit = kSampleBannerUnit;
    }
    bannerView = sdk_.makeBanner(unit, adSize, kCustomX, kCustomY);
    bannerView->load(AdmobRequest{});
    // The load has only been started, so this answer does not tell whether the banner will appear.
    return AdAnswer::nothingShown();
}

AdAnswer AdmobBanner::RequestBannerLoding(const std::string& adUnitId) {
    bannerViewloading = sdk_.makeBanner(adUnitId, BannerSize::smartBanner(), BannerPlace::Top);
    bannerViewloading->load(AdmobRequest{});
    return AdAnswer::nothingShown();
}

// Views destroyed before are hidden and destroyed once more; the SDK lets that be.
AdAnswer AdmobBanner::DestroyBanner() {
    log().info("destroyed");
    takeDown(bannerView.get());
    takeDown(bannerViewloading.get());
    return AdAnswer::nothingShown();
}

void AdmobBanner::takeDown(AdmobBannerView* view) {
    // A kind that was never requested has no view, so DestroyBanner may come before any request.
    if (!view) return;
    view->hide();
    view->destroy();
}

} // namespace sky
