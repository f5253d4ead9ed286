#include "ads/EngineAdsInit.h"

#include "ads/AdTestMode.h"
#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/core/Log.h"

namespace sky {

AdAnswer EngineAdsInit::initialize(const std::string& id) {
    const bool testMode = adTestMode();
    if (testMode) log().info("EngineAds Test_Ads");
    sdk_.initialise(id, testMode);
    return AdAnswer::nothingShown();
}

AdAnswer EngineAdsInit::Show() {
    if (!sdk_.isReady()) return AdAnswer::nothingShown();
    sdk_.show();
    return AdAnswer::shown();
}

AdAnswer EngineAdsInit::ShowRewardedAd(const std::string& zone) {
    Zone = zone;
    EngineAdsShowOptions options{guard_.wrap([this](EngineAdsResult result) { HandleShowResult(result); })};
    if (!sdk_.isReady(zone)) return AdAnswer::nothingShown();
    sdk_.show(zone, std::move(options));
    return AdAnswer::shown();
}

// On the network's thread, where the controller itself is out of reach: the completion event is
// what the controller would raise, and it is safe to raise from any thread.
void EngineAdsInit::HandleShowResult(EngineAdsResult result) {
    if (result == EngineAdsResult::Finished) AdsSequence::onRewardedVideoAdCompletedEvent.raise();
}

AdAnswer EngineAdsInit::Loadreward() {
    adAvailable::EngineAdsRewardLoaded.set(sdk_.isReady(Zone) ? "Loaded" : "Failed");
    return AdAnswer::nothingShown();
}

} // namespace sky
