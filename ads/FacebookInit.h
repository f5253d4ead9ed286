#pragma once

#include "ads/FacebookAdapter.h"
#include "platform/sdk/AudienceInterstitial.h"
#include "platform/sdk/CallbackGuard.h"

#include <memory>
#include <string>

namespace sky {

class AudienceSdk;

/// Audience Network interstitials. The callbacks arrive on the frame thread, through the live
/// ad controller's scene object. Every set-up, every show request before the first ad has
/// loaded, and every impression dispose of the current ad and make the next one; once one ad
/// has loaded, every show request asks the current ad to show and answers that one is shown.
class FacebookInit final : public FacebookAdapter {
  public:
    explicit FacebookInit(AudienceSdk& sdk) : sdk_(sdk) {}
    ~FacebookInit() override;

    /// The current interstitial; owned, and disposed of before it is replaced.
    std::shared_ptr<AudienceInterstitial> interstitialAd;
    /// Whether any interstitial has ever loaded; never set back.
    bool isLoaded = false;
    /// The placement in use: the one given at set-up, or the test placement in test mode.
    std::string Unit_id;

    /// Needs the live ad controller, whose scene object delivers the callbacks.
    AdAnswer Init_Fb(const std::string& id) override;
    /// True once any ad has loaded, whatever the SDK makes of the request.
    AdAnswer ShowInterstitial() override;

    void HandleInterstitialAdDidLoad();
    void HandleInterstitialAdDidFailWithError(const std::string& error);
    void HandleInterstitialAdWillLogImpression();
    void HandleInterstitialAdDidClick();
    void HandleinterstitialAdDidClose();

  private:
    template <class... Args> void subscribe(SdkEvent<Args...>& event, void (FacebookInit::*handler)(Args...));

    AudienceSdk& sdk_;
    // Last, so that it goes first: no callback runs once the adapter is on its way out.
    CallbackGuard guard_;
};

} // namespace sky
