#include "ads/AdsSequence.h"

#include "ads/AdNetworkFactory.h"
#include "ads/adAvailable.h"
#include "game/common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentDescription.h"
#include "platform/store/PrefStore.h"
#include "promo/Promo_Image.h"

namespace sky {

namespace {

constexpr int kBuiltInPlanLength = 4;
constexpr int kBuiltInPlacement = 3;
constexpr const char* kRewardedZone = "rewardedVideo";

// Before the controller starts there are no adapters, and asking one of them fails.
template <class Adapter, class Operation, class... Args>
AdAnswer ask(const std::unique_ptr<Adapter>& adapter, Operation operation, const Args&... args) {
    if (!adapter)
        return AdAnswer::failure(
            "there is no adapter for it (the controller has not started, or there are no ad SDKs)");
    return ((*adapter).*operation)(args...);
}

// True when it went well; a failure is logged as the end of that request.
bool succeeded(const AdAnswer& answer, const std::string& request) {
    if (answer.failed()) log().error("AdsSequence: the " + request + " failed: " + answer.reason());
    return !answer.failed();
}

} // namespace

void AdsSequence::describe(ComponentDescription<AdsSequence>& d) {
    d.field("Test_Ads", &AdsSequence::Test_Ads);
}

// Set-up -----------------------------------------------------------------------------------

// A copy in a scene entered again goes at the end of the frame and never starts; the live
// controller keeps its plans, identifiers, adapters and rotation.
void AdsSequence::onCreate() {
    instance.keepFirst(*this);
    scenesArray.assign(kPlacements, AdScene{});
}

void AdsSequence::onStart() {
    makeAdapters();
    sceneNumb.fill(-1);
    Sub_scene.fill(-1);
    log().info("Start");
}

// Making an adapter calls no SDK: the identifiers start them later.
void AdsSequence::makeAdapters() {
    AdNetworkFactory ownNetworks;
    AdNetworkFactory* provided = engine().service<AdNetworkFactory>();
    AdNetworkFactory& factory = provided ? *provided : ownNetworks;
    admobBanner = factory.makeAdmobBanner(engine());
    admob = factory.makeAdmobInit(engine());
    engineAds = factory.makeEngineAdsInit(engine());
    applovin = factory.makeApplovinInit(engine());
    fb = factory.makeFacebookInit(engine());
    admobrewarded = factory.makeAdmobrewardedInit(engine());
    CBinit = factory.makeChartboostInit(engine());
    vungle_init = factory.makeVungle_Ads(engine());
}

AdScene* AdsSequence::placement(int number, const char* request) {
    if (number >= 0 && number < static_cast<int>(scenesArray.size()))
        return &scenesArray[static_cast<std::size_t>(number)];
    log().warning("AdsSequence: there is no placement " + std::to_string(number) + " for the " + request);
    return nullptr;
}

void AdsSequence::InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index) {
    if (AdScene* scene = placement(index, "interstitial plan"))
        scene->interstialScene.interstitialAndVideoDetails =
            planFromNames<MyInterstitialAdsMediation>(adsName);
}

void AdsSequence::InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index) {
    if (AdScene* scene = placement(index, "rewarded plan"))
        scene->rewardedScene.RewardedVideoDetails = planFromNames<MyRewardedVideoAdsMediation>(adsName);
}

void AdsSequence::InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index) {
    if (AdScene* scene = placement(index, "native plan"))
        scene->nativeAdScene.NativeDetails = planFromNames<MyNativeAdsMediation>(adsName);
}

void AdsSequence::AdsIdsInit(const AdIdentifierArray& id) {
    for (const auto& [slot, field] : kAdIdSlotFields)
        AdIdList.*field = id[slot];
    // Every slot, empty ones too: a later run without a connection uses exactly these.
    if (PrefStore* prefs = engine().service<PrefStore>())
        for (std::size_t slot = 0; slot < id.size(); ++slot)
            (void)prefs->setString(PrefKeys::AdIds[slot], id[slot]); // a failed write is logged
    startAdapters(true);
}

void AdsSequence::AdsIdsInit_withoutNet() {
    for (const auto& [slot, field] : kAdIdSlotFields)
        AdIdList.*field = storedText(PrefKeys::AdIds[slot]);
    startAdapters(false);
}

std::string AdsSequence::storedText(const char* key) const {
    const PrefStore* prefs = engine().service<PrefStore>();
    return prefs ? prefs->getString(key) : std::string();
}

// Each adapter whose identifier is set starts, in this order; the first one that fails ends
// the set-up there.
void AdsSequence::startAdapters(bool withVungle) {
    const AdNetworkIDs& ids = AdIdList;
    AdAnswer outcome = AdAnswer::nothingShown();
    const auto start = [&outcome](const std::string& id, const auto& call) {
        if (!outcome.failed() && !id.empty()) outcome = call();
    };
    start(ids.AdmobInterstitialAdUnitID, [&] {
        return ask(admob, &AdmobInterstitialAdapter::RequestInterstitial, ids.AdmobInterstitialAdUnitID);
    });
    start(ids.AdmobRewardedVideoAdUnitID, [&] {
        return ask(admobrewarded, &AdmobRewardedAdapter::initialize, ids.AdmobRewardedVideoAdUnitID);
    });
    start(ids.UnityadsAppID,
          [&] { return ask(engineAds, &EngineAdsAdapter::initialize, ids.UnityadsAppID); });
    start(ids.ApplovinID, [&] { return ask(applovin, &ApplovinAdapter::initialize, ids.ApplovinID); });
    if (withVungle)
        start(ids.VungleID, [&] {
            log().info(ids.VunglePlacementId);
            return ask(vungle_init, &VungleAdapter::init, ids.VungleID, ids.VunglePlacementId);
        });
    start(ids.FacebookInterstitialUnitId,
          [&] { return ask(fb, &FacebookAdapter::Init_Fb, ids.FacebookInterstitialUnitId); });
    if (outcome.failed())
        log().warning("AdsSequence: an ad network's set-up failed and the ones after it were not started: " +
                      outcome.reason());
}

void AdsSequence::InspectorInterstitialAdsInit_Withoutnet() {
    for (AdScene& scene : scenesArray) {
        std::vector<MyInterstitialAdsMediation> plan;
        for (int n = 0; n < kBuiltInPlanLength; ++n) {
            // Any network but Vungle, which never serves an ad.
            const auto network = static_cast<MyInterstitialAdsMediation>(
                engine().random().range(0, static_cast<int>(MyInterstitialAdsMediation::VUNGLEINTERSTITIAL)));
            log().info(memberName(network));
            plan.push_back(network);
        }
        scene.interstialScene.interstitialAndVideoDetails = std::move(plan);
    }
}

void AdsSequence::InspectorRewardAdsInit_Withoutnet() {
    if (AdScene* scene = placement(kBuiltInPlacement, "rewarded plan"))
        scene->rewardedScene.RewardedVideoDetails = {MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO,
                                                     MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO,
                                                     MyRewardedVideoAdsMediation::FACEBOOKREWARDED};
}

void AdsSequence::InspectorNativeAdsInit_Withoutnet() {
    if (AdScene* scene = placement(kBuiltInPlacement, "native plan"))
        scene->nativeAdScene.NativeDetails = {MyNativeAdsMediation::FacebookNative,
                                              MyNativeAdsMediation::AdmobNative};
}

// Showing ads ------------------------------------------------------------------------------

void AdsSequence::ShowInterstitialAds(int S_no) {
    // Our own trace, apart from the game's texts: which screen asked for which placement.
    log().debug("Interstitial requested for placement " + std::to_string(S_no));
    const AdScene* scene = placement(S_no, "interstitial");
    if (!scene) return;
    const auto& plan = scene->interstialScene.interstitialAndVideoDetails;
    const auto slot = static_cast<std::size_t>(S_no);
    SneAssign = true;
    for (int i = 0; i < static_cast<int>(plan.size()); ++i) {
        run = false;
        if (sceneNumb[slot] == S_no && SneAssign) {
            i = rotatedStart(S_no, plan.size());
            SneAssign = false;
            log().info("False");
        }
        const MyInterstitialAdsMediation network = plan[static_cast<std::size_t>(i)];
        k = static_cast<std::int32_t>(network);
        sceneNumb[slot] = S_no;
        Sub_scene[slot] = i;
        const AdAnswer answer = attemptInterstitial(network);
        // Quietly, and the position stays recorded: the next request starts after it.
        if (answer.failed()) return;
        run = answer.isShown();
        if (run) return;
    }
}

// One position on from where the placement's last request stopped, back to 0 past the end of
// the plan (which may have become shorter since).
int AdsSequence::rotatedStart(int S_no, std::size_t planLength) {
    std::int32_t& position = Sub_scene[static_cast<std::size_t>(S_no)];
    position += 1;
    if (position >= static_cast<std::int32_t>(planLength)) position = 0;
    return position;
}

AdAnswer AdsSequence::attemptInterstitial(MyInterstitialAdsMediation network) {
    using Network = MyInterstitialAdsMediation;
    switch (network) {
    case Network::FACEBOOKINTERSTITIAL:
        return ask(fb, &FacebookAdapter::ShowInterstitial);
    case Network::UNITYADS:
        return ask(engineAds, &EngineAdsAdapter::Show);
    case Network::ADMOBINTERSTITIAL:
        log().info("3");
        return ask(admob, &AdmobInterstitialAdapter::ShowAdmob);
    case Network::APPLOVININTERSTITIAL:
        return ask(applovin, &ApplovinAdapter::ShowInterstitial);
    case Network::CHARTBOOST: // present in plans, never serves an ad
        return AdAnswer::nothingShown();
    case Network::VUNGLEINTERSTITIAL:
        log().info("5");
        return AdAnswer::nothingShown();
    default:
        return ask(admob, &AdmobInterstitialAdapter::ShowAdmob);
    }
}

void AdsSequence::ShowRewardedAds(int i) {
    // Our own trace, apart from the game's texts: which screen asked for which placement.
    log().debug("Rewarded video requested for placement " + std::to_string(i));
    const AdScene* scene = placement(i, "rewarded video");
    if (!scene) return;
    const auto& plan = scene->rewardedScene.RewardedVideoDetails;
    for (std::size_t position = 0; position < plan.size(); ++position) {
        runRewarded = false;
        const AdAnswer answer = attemptRewarded(plan[position]);
        if (!succeeded(answer, "rewarded video request")) return;
        runRewarded = answer.isShown();
        if (runRewarded) return;
    }
}

AdAnswer AdsSequence::attemptRewarded(MyRewardedVideoAdsMediation network) {
    switch (network) {
    case MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO:
        return ask(engineAds, &EngineAdsAdapter::ShowRewardedAd, std::string(kRewardedZone));
    case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO:
        return ask(admobrewarded, &AdmobRewardedAdapter::ShowAdmob);
    default: // the Audience Network's rewarded videos are not served
        return AdAnswer::nothingShown();
    }
}

// The unit is read at every request, so a banner follows the last fetched configuration.
void AdsSequence::ShowBannerAds(int i) {
    if (i != 0 && i != 1) return; // there are no other kinds
    const std::string unit = storedText(PrefKeys::AdIds[2]);
    if (i == 0) log().info(unit);
    const auto request =
        i == 0 ? &AdmobBannerAdapter::RequestBanner : &AdmobBannerAdapter::RequestBannerLoding;
    (void)succeeded(ask(admobBanner, request, unit), "banner request");
}

void AdsSequence::DestroyBannerAds() {
    (void)succeeded(ask(admobBanner, &AdmobBannerAdapter::DestroyBanner), "banner removal");
}

// A missing pop-up is passed over.
void AdsSequence::NativeDestroy() {
    if (Promo_Image* popUp = Promo_Image::ins.liveIn(engine())) popUp->destroyPopUp();
    if (AdsSequence* live = instance.get()) live->DestroyBannerAds();
}

void AdsSequence::LoadRewarded() {
    if (adAvailable::EngineAdsRewardLoaded.get() == "Failed" &&
        !succeeded(ask(engineAds, &EngineAdsAdapter::Loadreward), "rewarded reload check"))
        return;
    if (adAvailable::AdmobRewardLoaded.get() == "Failed")
        (void)succeeded(ask(admobrewarded, &AdmobRewardedAdapter::Loadreward), "rewarded reload check");
}

// Nothing in the game shows native ads or calls Chartboost, and no code asks whether a
// rewarded video is ready (the buttons read the availability texts): these keep the
// controller's interface whole and do nothing.
void AdsSequence::ShowNativeAds(int) {}

void AdsSequence::charboost() {}

bool AdsSequence::IsRewardedVideoAvailable(int) const {
    return false;
}

void AdsSequence::onRewardedVideoAdCompleted() {
    onRewardedVideoAdCompletedEvent.raise();
}

} // namespace sky
