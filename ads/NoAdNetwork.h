#pragma once

#include "ads/AdmobBannerAdapter.h"
#include "ads/AdmobInterstitialAdapter.h"
#include "ads/AdmobRewardedAdapter.h"
#include "ads/ApplovinAdapter.h"
#include "ads/ChartboostAdapter.h"
#include "ads/EngineAdsAdapter.h"
#include "ads/FacebookAdapter.h"
#include "ads/VungleAdapter.h"

namespace sky {

/// The interim stand-in for every network adapter while the game has no ad network SDKs: it
/// reaches no network. Set-ups and reloads do nothing, every show answers that nothing was
/// ready (so the controller falls through its whole plan and shows nothing), banners are never
/// shown, and the rewarded availability texts stay "Failed". One instance serves one adapter
/// field of the controller.
class NoAdNetwork final : public AdmobBannerAdapter,
                          public AdmobInterstitialAdapter,
                          public AdmobRewardedAdapter,
                          public EngineAdsAdapter,
                          public ApplovinAdapter,
                          public FacebookAdapter,
                          public ChartboostAdapter,
                          public VungleAdapter {
  public:
    AdAnswer RequestBanner(const std::string& adUnitId) override;
    AdAnswer RequestBannerLoding(const std::string& adUnitId) override;
    AdAnswer DestroyBanner() override;
    AdAnswer RequestInterstitial(const std::string& adUnitId) override;
    /// Both AdMob adapters' show.
    AdAnswer ShowAdmob() override;
    /// The set-up of the AdMob rewarded, engine vendor's and AppLovin adapters.
    AdAnswer initialize(const std::string& id) override;
    /// Both rewarded reloads.
    AdAnswer Loadreward() override;
    AdAnswer Show() override;
    AdAnswer ShowRewardedAd(const std::string& zone) override;
    /// Both the AppLovin and the Audience Network show.
    AdAnswer ShowInterstitial() override;
    AdAnswer Init_Fb(const std::string& id) override;
    AdAnswer cbInit(const std::string& appId, const std::string& appSignature) override;
    AdAnswer init(const std::string& id, const std::string& placementId) override;
};

} // namespace sky
