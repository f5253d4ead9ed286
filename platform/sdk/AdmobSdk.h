#pragma once

#include "platform/sdk/AdmobBannerView.h"
#include "platform/sdk/AdmobInterstitial.h"
#include "platform/sdk/AdmobRewardedVideo.h"
#include "platform/sdk/SdkNetwork.h"

#include <memory>
#include <string>

namespace sky {

/// The simulated AdMob SDK: it makes interstitials and banner views and holds the one shared
/// rewarded-video object. Its events come from its own callback thread.
class AdmobSdk {
  public:
    AdmobSdk(SdkNetwork::Parts parts, CallbackThread& callbackThread);

    [[nodiscard]] std::shared_ptr<AdmobInterstitial> makeInterstitial(std::string unit);
    /// The same object every time.
    [[nodiscard]] AdmobRewardedVideo& rewardedVideo() { return *rewardedVideo_; }
    [[nodiscard]] std::shared_ptr<AdmobBannerView> makeBanner(std::string unit, BannerSize size,
                                                              BannerPlace place);
    [[nodiscard]] std::shared_ptr<AdmobBannerView> makeBanner(std::string unit, BannerSize size, int x,
                                                              int y);

    [[nodiscard]] SdkNetwork& network() { return network_; }

  private:
    SdkNetwork network_;
    std::shared_ptr<AdmobRewardedVideo> rewardedVideo_;
};

} // namespace sky
