#pragma once

#include "ads/AdNetworkIDs.h"
#include "ads/AdScene.h"
#include "ads/AdmobBannerAdapter.h"
#include "ads/AdmobInterstitialAdapter.h"
#include "ads/AdmobRewardedAdapter.h"
#include "ads/ApplovinAdapter.h"
#include "ads/ChartboostAdapter.h"
#include "ads/EngineAdsAdapter.h"
#include "ads/FacebookAdapter.h"
#include "ads/VungleAdapter.h"
#include "game/common/SingletonSlot.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/PerEngine.h"
#include "platform/core/SharedEvent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sky {

/// The ad controller, through which every ad request of the game passes. The first one made is
/// kept across scene changes; later copies remove themselves. It holds the plans of the five
/// placements (which networks to try, in which order), the identifiers, and the network
/// adapters it makes when it starts. Other code reaches it only through `instance`.
class AdsSequence : public Component {
  public:
    static constexpr int kPlacements = 5;

    /// Designer-set: the adapters use their networks' test modes and sample units.
    bool Test_Ads = false;
    /// The plans, by placement number 0 to 4; made when the controller is created.
    std::vector<AdScene> scenesArray;
    AdNetworkIDs AdIdList;
    /// Raised when a rewarded video has earned its reward, on the thread of the SDK that
    /// reported it. Nothing in the game grants a reward yet: this is its hook.
    static inline SharedEvent onRewardedVideoAdCompletedEvent;
    /// Whether the ad configuration's start-up test found a connection.
    static inline PerEngine<bool> Internet_Available{false};
    /// Whether the last interstitial attempt showed an ad.
    bool run = false;
    /// Whether the last rewarded attempt showed an ad.
    bool runRewarded = false;
    /// Per placement number: -1 until it is first requested, then the number itself.
    std::array<std::int32_t, 10> sceneNumb{};
    /// Per placement number: the interstitial plan position tried last; -1 before any.
    std::array<std::int32_t, 10> Sub_scene{};
    std::unique_ptr<AdmobInterstitialAdapter> admob;
    std::unique_ptr<AdmobRewardedAdapter> admobrewarded;
    std::unique_ptr<EngineAdsAdapter> engineAds;
    std::unique_ptr<ApplovinAdapter> applovin;
    std::unique_ptr<FacebookAdapter> fb;
    std::unique_ptr<AdmobBannerAdapter> admobBanner;
    std::unique_ptr<ChartboostAdapter> CBinit;
    std::unique_ptr<VungleAdapter> vungle_init;
    /// The live controller; none until the first one is created.
    static inline SingletonSlot<AdsSequence> instance;
    /// The current interstitial request has yet to move on from where the last one stopped.
    bool SneAssign = false;
    /// The network value the current interstitial request is trying.
    std::int32_t k = 0;

    // Configuration: plans from lists of network names, exactly as named (no trimming, case
    // counts); a name that matches no network becomes value 0 of its kind.
    void InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index);
    void InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index);
    void InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index);
    /// Applies and stores the fetched identifiers, then starts the adapters that have one.
    void AdsIdsInit(const AdIdentifierArray& id);
    /// The built-in plan when the configuration could not be fetched: four networks drawn at
    /// random for each placement's interstitials, each logged by name.
    void InspectorInterstitialAdsInit_Withoutnet();
    void InspectorRewardAdsInit_Withoutnet();
    void InspectorNativeAdsInit_Withoutnet();
    /// Applies the identifiers stored by the last successful fetch and starts those adapters.
    void AdsIdsInit_withoutNet();

    // Showing ads.
    /// Shows one interstitial of the placement, trying its plan from one position further on
    /// than where the placement's last request stopped, and falling through to later positions.
    void ShowInterstitialAds(int S_no);
    /// Shows one rewarded video of the placement, trying its plan from the top.
    void ShowRewardedAds(int i);
    /// An AdMob banner of kind 0 (custom) or 1 (top); the unit is the stored "ID_2".
    void ShowBannerAds(int i);
    void DestroyBannerAds();
    /// Hides the cross-promotion pop-up and removes the banners.
    void NativeDestroy();
    /// Reloads the rewarded videos of the networks whose availability text is "Failed".
    void LoadRewarded();
    void ShowNativeAds(int i);
    void charboost();
    [[nodiscard]] bool IsRewardedVideoAvailable(int index) const;
    /// Called by an adapter, on its SDK's thread, when a rewarded video earned its reward.
    void onRewardedVideoAdCompleted();

    static void describe(ComponentDescription<AdsSequence>& d);

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    void makeAdapters();
    [[nodiscard]] AdScene* placement(int number, const char* request);
    [[nodiscard]] AdAnswer attemptInterstitial(MyInterstitialAdsMediation network);
    [[nodiscard]] AdAnswer attemptRewarded(MyRewardedVideoAdsMediation network);
    [[nodiscard]] int rotatedStart(int S_no, std::size_t planLength);
    void startAdapters(bool withVungle);
    [[nodiscard]] std::string storedText(const char* key) const;
};

} // namespace sky
