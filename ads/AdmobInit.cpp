/*
 * Loads and shows AdMob interstitials, keeping the next one loading. RequestInterstitial makes the
 * object, hooks its events and starts the load; ShowAdmob shows it if it is ready and otherwise
 * starts another load. A closed interstitial is reloaded in place, so later shows need no new
 * request.
 */
#include "ads/AdmobInit.h"

#include "ads/AdTestMode.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdmobSdk.h"

namespace sky {

namespace {
// AdMob's published sample unit for interstitials.
constexpr const char* kSampleInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
} // namespace

AdAnswer AdmobInit::RequestInterstitial(const std::string& adUnitId) {
    if (adTestMode()) {
        log().info("Admob interstial Test_Ads");
        interstitial = sdk_.makeInterstitial(kSampleInterstitialUnit);
    } else {
        interstitial = sdk_.makeInterstitial(adUnitId);
    }
    // Hooked before load(), so that no event of this load can come too early for its handler. The
    // object is new at each request, so no handler is added to it twice.
    subscribe(interstitial->loaded, &AdmobInit::HandleInterstitialLoaded);
    subscribe(interstitial->failedToLoad, &AdmobInit::HandleInterstitialFailedToLoad);
    subscribe(interstitial->opening, &AdmobInit::HandleInterstitialOpened);
    subscribe(interstitial->closed, &AdmobInit::HandleInterstitialClosed);
    subscribe(interstitial->leftApplication, &AdmobInit::HandleInterstitialLeftApplication);
    interstitial->load(CreateAdRequest());
    return AdAnswer::nothingShown();
}

AdAnswer AdmobInit::initialize(const std::string& id) {
    return RequestInterstitial(id);
}

void AdmobInit::subscribe(AdmobInterstitial::Event& event, Handler handler) {
    // The guard wraps the callback because it captures `this`, while the interstitial may outlive
    // the adapter.
    event.add(guard_.wrap([this, handler](AdmobInterstitial& sender, const AdmobEventArgs& args) {
        (this->*handler)(sender, args);
    }));
}

AdAnswer AdmobInit::ShowAdmob() {
    if (!interstitial) return AdAnswer::failure("AdMob's interstitial was never requested");
    if (interstitial->isLoaded()) {
        interstitial->show();
        return AdAnswer::shown();
    }
    // Reached when the load failed as well as when it is still under way: isLoaded() tells only
    // whether an ad is ready now. The ad is not shown when this load ends; that takes another
    // ShowAdmob call.
    interstitial->load(CreateAdRequest());
    return AdAnswer::nothingShown();
}

AdmobRequest AdmobInit::CreateAdRequest() const {
    // Reads no member, so both the frame thread and AdMob's callback thread can build a request.
    return {.childDirected = false, .extras = {{"color_bg", "9B30FF"}}};
}

void AdmobInit::HandleInterstitialLoaded(AdmobInterstitial&, const AdmobEventArgs&) {
    log().info("HandleInterstitialLoaded event received");
}

// No reload here: the next show request or close starts one.
void AdmobInit::HandleInterstitialFailedToLoad(AdmobInterstitial&, const AdmobEventArgs& args) {
    log().info("HandleInterstitialFailedToLoad event received with message: " + args.message);
}

void AdmobInit::HandleInterstitialOpened(AdmobInterstitial&, const AdmobEventArgs&) {
    log().info("HandleInterstitialOpened event received");
}

// The interstitial that closed, not the field: the field belongs to the frame thread.
void AdmobInit::HandleInterstitialClosed(AdmobInterstitial& sender, const AdmobEventArgs&) {
    log().info("HandleInterstitialClosed event received");
    // Same object, same subscriptions: hooking the handlers again here would run each of them
    // twice per event.
    sender.load(CreateAdRequest());
}

void AdmobInit::HandleInterstitialLeftApplication(AdmobInterstitial&, const AdmobEventArgs&) {
    log().info("HandleInterstitialLeftApplication event received");
}

} // namespace sky
