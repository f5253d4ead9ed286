/*
 * Builds AdMob's ad objects on one SdkNetwork, which they hold by reference, so the AdmobSdk must
 * outlive them. They are made as shared_ptr because their pending loads call shared_from_this.
 */
#include "platform/sdk/AdmobSdk.h"

namespace sky {

AdmobSdk::AdmobSdk(SdkNetwork::Parts parts, CallbackThread& callbackThread)
    : network_("admob", "AdMob", parts, &callbackThread),
      rewardedVideo_(std::make_shared<AdmobRewardedVideo>(network_)) {}

std::shared_ptr<AdmobInterstitial> AdmobSdk::makeInterstitial(std::string unit) {
    // Recorded before the unit is moved into the new object.
    network_.record("interstitial", "make", unit);
    return std::make_shared<AdmobInterstitial>(network_, std::move(unit));
}

std::shared_ptr<AdmobBannerView> AdmobSdk::makeBanner(std::string unit, BannerSize size, BannerPlace place) {
    return std::make_shared<AdmobBannerView>(network_, std::move(unit), size, place);
}

std::shared_ptr<AdmobBannerView> AdmobSdk::makeBanner(std::string unit, BannerSize size, int x, int y) {
    return std::make_shared<AdmobBannerView>(network_, std::move(unit), size, x, y);
}

} // namespace sky
