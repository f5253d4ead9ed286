/*
 * Builds the network adapters and hands each over as an owning pointer to its interface. Six of
 * the makers go through onSdk, which looks up the engine's AdSdks and lets a lambda choose the one
 * SDK the adapter works on; the other two construct their adapter directly. AdmobBanner and
 * AdmobInit keep the reference they are given, so the SDKs must outlive them.
 */
#include "ads/AdNetworkFactory.h"

#include "ads/AdmobBanner.h"
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/ApplovinInit.h"
#include "ads/ChartboostInit.h"
#include "ads/EngineAdsInit.h"
#include "ads/FacebookInit.h"
#include "ads/Vungle_Ads.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AdSdks.h"

namespace sky {

namespace {

// The adapter on the network that `sdk` picks out of the engine's SDKs; none without them.
template <class Adapter, class Pick> std::unique_ptr<Adapter> onSdk(Engine& engine, Pick pick) {
    AdSdks* sdks = engine.service<AdSdks>();
    // pick runs only when the service exists; otherwise the caller gets an empty pointer.
    return sdks ? std::make_unique<Adapter>(pick(*sdks)) : nullptr;
}

} // namespace

std::unique_ptr<AdmobBannerAdapter> AdNetworkFactory::makeAdmobBanner(Engine& engine) {
    // The lambda spells out its reference return type: a deduced one would be a value, not the
    // engine's own SDK object. The same holds for the makers below.
    return onSdk<AdmobBanner>(engine, [](AdSdks& sdks) -> AdmobSdk& { return sdks.admob(); });
}
std::unique_ptr<AdmobInterstitialAdapter> AdNetworkFactory::makeAdmobInit(Engine& engine) {
    return onSdk<AdmobInit>(engine, [](AdSdks& sdks) -> AdmobSdk& { return sdks.admob(); });
}
std::unique_ptr<EngineAdsAdapter> AdNetworkFactory::makeEngineAdsInit(Engine& engine) {
    return onSdk<EngineAdsInit>(engine, [](AdSdks& sdks) -> EngineAdsSdk& { return sdks.engineAds(); });
}
std::unique_ptr<ApplovinAdapter> AdNetworkFactory::makeApplovinInit(Engine& engine) {
    return onSdk<ApplovinInit>(engine, [](AdSdks& sdks) -> ApplovinSdk& { return sdks.applovin(); });
}
std::unique_ptr<FacebookAdapter> AdNetworkFactory::makeFacebookInit(Engine& engine) {
    return onSdk<FacebookInit>(engine, [](AdSdks& sdks) -> AudienceSdk& { return sdks.audience(); });
}
std::unique_ptr<AdmobRewardedAdapter> AdNetworkFactory::makeAdmobrewardedInit(Engine& engine) {
    return onSdk<AdmobrewardedInit>(engine, [](AdSdks& sdks) -> AdmobSdk& { return sdks.admob(); });
}
std::unique_ptr<ChartboostAdapter> AdNetworkFactory::makeChartboostInit(Engine&) {
    return std::make_unique<ChartboostInit>();
}
std::unique_ptr<VungleAdapter> AdNetworkFactory::makeVungle_Ads(Engine& engine) {
    return std::make_unique<Vungle_Ads>(engine.service<Settings>());
}

} // namespace sky
