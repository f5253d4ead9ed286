/*
 * Runs one Audience Network interstitial at a time. Init_Fb makes it, ties it to the ad
 * controller's scene object, subscribes the handlers and starts the load; the callbacks drive the
 * rest. A finished load sets isLoaded, which turns ShowInterstitial from remaking the ad to
 * showing it, and an impression feeds Unit_id back into Init_Fb for the next one. Set-up has to
 * come first, since both remakes reuse the placement it stored.
 */
#include "ads/FacebookInit.h"

#include "ads/AdTestMode.h"
#include "platform/core/Log.h"
#include "platform/sdk/AudienceSdk.h"

namespace sky {

namespace {
// The network's test-ad form: a test ad type, "#", a placement identifier.
constexpr const char* kTestPlacement = "VID_HD_16_9_46S_APP_INSTALL#YOUR_PLACEMENT_ID";
} // namespace

FacebookInit::~FacebookInit() {
    if (interstitialAd) interstitialAd->dispose();
}

AdAnswer FacebookInit::Init_Fb(const std::string& id) {
    if (interstitialAd) interstitialAd->dispose();
    // The conditional yields a new string, so id may be Unit_id itself, as it is in both remakes.
    Unit_id = adTestMode() ? kTestPlacement : id;
    interstitialAd = sdk_.makeInterstitial(Unit_id);
    SceneObject* controller = adControllerObject();
    if (!controller)
        return AdAnswer::failure("there is no ad controller for the Audience Network to deliver through");
    interstitialAd->registerWith(*controller);
    // The handlers are attached before load(), so that no answer to the load can arrive unheard.
    subscribe(interstitialAd->didLoad, &FacebookInit::HandleInterstitialAdDidLoad);
    subscribe(interstitialAd->didFailWithError, &FacebookInit::HandleInterstitialAdDidFailWithError);
    subscribe(interstitialAd->willLogImpression, &FacebookInit::HandleInterstitialAdWillLogImpression);
    subscribe(interstitialAd->didClick, &FacebookInit::HandleInterstitialAdDidClick);
    subscribe(interstitialAd->didClose, &FacebookInit::HandleinterstitialAdDidClose);
    interstitialAd->load();
    return AdAnswer::nothingShown();
}

template <class... Args>
void FacebookInit::subscribe(SdkEvent<Args...>& event, void (FacebookInit::*handler)(Args...)) {
    event.add(guard_.wrap([this, handler](Args... arguments) { (this->*handler)(arguments...); }));
}

AdAnswer FacebookInit::ShowInterstitial() {
    if (!isLoaded) {
        // Before the first load the request is spent on a fresh ad; a failed set-up is passed on
        // with its reason.
        const AdAnswer remade = Init_Fb(Unit_id);
        return remade.failed() ? remade : AdAnswer::nothingShown();
    }
    log().info("2");
    (void)interstitialAd->show();
    return AdAnswer::shown();
}

void FacebookInit::HandleInterstitialAdDidLoad() {
    isLoaded = true;
}

void FacebookInit::HandleInterstitialAdDidFailWithError(const std::string& error) {
    log().info(error);
}

// The ad on screen is disposed of, and the next one made and loaded.
void FacebookInit::HandleInterstitialAdWillLogImpression() {
    const AdAnswer remade = Init_Fb(Unit_id);
    if (remade.failed())
        log().warning("FacebookInit: the next interstitial was not made: " + remade.reason());
    log().info("show");
}

void FacebookInit::HandleInterstitialAdDidClick() {}

void FacebookInit::HandleinterstitialAdDidClose() {}

} // namespace sky
