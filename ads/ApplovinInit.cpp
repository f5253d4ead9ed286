/*
 * Starts AppLovin with one interstitial preloaded, then shows it on request; nothingShown lets the
 * controller's plan move on to its next network.
 */
#include "ads/ApplovinInit.h"

#include "ads/AdTestMode.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/ApplovinSdk.h"

namespace sky {

AdAnswer ApplovinInit::initialize(const std::string& id) {
    sdk_.setSdkKey(id);
    sdk_.initialise();
    // By this check the SDK is already started, so a failure here leaves it running without a
    // receiver or a preload.
    const SceneObject* controller = adControllerObject();
    if (!controller) return AdAnswer::failure("there is no ad controller to receive AppLovin's messages");
    sdk_.setEventReceiver(controller->name());
    sdk_.preloadInterstitial();
    return AdAnswer::nothingShown();
}

AdAnswer ApplovinInit::ShowInterstitial() {
    if (!sdk_.isInterstitialPreloaded()) return AdAnswer::nothingShown();
    sdk_.showInterstitial();
    return AdAnswer::shown();
}

} // namespace sky
