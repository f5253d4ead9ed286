#include "ads/AdmobrewardedInit.h"

#include "ads/AdTestMode.h"
#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdmobSdk.h"

namespace sky {

namespace {
// AdMob's published sample unit for rewarded videos.
constexpr const char* kSampleRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
} // namespace

AdAnswer AdmobrewardedInit::initialize(const std::string& id) {
    adID.set(id);
    Requestrewarded(id);
    subscribeOnce();
    return AdAnswer::nothingShown();
}

// The object is shared and the same every time: hooked again at every set-up, each event would
// reach every handler once per set-up, and one watched video would earn its reward as often.
void AdmobrewardedInit::subscribeOnce() {
    if (subscribed_) return;
    subscribed_ = true;
    subscribe(rewarded->loaded, &AdmobrewardedInit::HandlerewardedLoaded);
    subscribe(rewarded->failedToLoad, &AdmobrewardedInit::HandlerewardedFailedToLoad);
    subscribe(rewarded->opening, &AdmobrewardedInit::HandlerewardedOpened);
    subscribe(rewarded->rewarded, &AdmobrewardedInit::HandleRewardBasedVideoRewarded);
    subscribe(rewarded->closed, &AdmobrewardedInit::HandlerewardedClosed);
    subscribe(rewarded->leftApplication, &AdmobrewardedInit::HandlerewardedLeftApplication);
}

void AdmobrewardedInit::subscribe(AdmobRewardedVideo::Event& event, Handler handler) {
    event.add(guard_.wrap([this, handler](AdmobRewardedVideo& sender, const AdmobEventArgs& args) {
        (this->*handler)(sender, args);
    }));
}

void AdmobrewardedInit::Requestrewarded(const std::string& adUnitId) {
    rewarded = &sdk_.rewardedVideo();
    rewarded->load(CreateAdRequest(), adUnitId);
}

AdAnswer AdmobrewardedInit::Loadreward() {
    if (adTestMode()) {
        log().info("Admob Rewarded Test_Ads");
        Requestrewarded(kSampleRewardedUnit);
    } else {
        if (!rewarded) return AdAnswer::failure("AdMob's rewarded video was never requested");
        if (!rewarded->isLoaded()) Requestrewarded(adID.get());
    }
    adAvailable::AdmobRewardLoaded.set("called");
    return AdAnswer::nothingShown();
}

AdAnswer AdmobrewardedInit::ShowAdmob() {
    if (!rewarded) return AdAnswer::failure("AdMob's rewarded video was never requested");
    if (rewarded->isLoaded()) {
        rewarded->show();
        return AdAnswer::shown();
    }
    rewarded->load(CreateAdRequest(), adID.get());
    return AdAnswer::nothingShown();
}

AdmobRequest AdmobrewardedInit::CreateAdRequest() const {
    return {.childDirected = false, .extras = {{"color_bg", "9B30FF"}}};
}

void AdmobrewardedInit::HandlerewardedLoaded(AdmobRewardedVideo&, const AdmobEventArgs&) {
    log().info("HandlerewardedLoaded event received");
    adAvailable::AdmobRewardLoaded.set("Loaded");
}

void AdmobrewardedInit::HandlerewardedFailedToLoad(AdmobRewardedVideo&, const AdmobEventArgs& args) {
    log().info("HandlerewardedFailedToLoad event received with message: " + args.message);
    adAvailable::AdmobRewardLoaded.set("Failed");
}

// The next video loads while this one is still on screen.
void AdmobrewardedInit::HandlerewardedOpened(AdmobRewardedVideo& sender, const AdmobEventArgs&) {
    log().info("HandlerewardedOpened event received");
    sender.load(CreateAdRequest(), adID.get());
}

// On AdMob's thread, where the controller itself is out of reach: the completion event is what
// the controller would raise, and it is safe to raise from any thread.
void AdmobrewardedInit::HandleRewardBasedVideoRewarded(AdmobRewardedVideo&, const AdmobEventArgs&) {
    AdsSequence::onRewardedVideoAdCompletedEvent.raise();
}

void AdmobrewardedInit::HandlerewardedClosed(AdmobRewardedVideo&, const AdmobEventArgs&) {
    log().info("HandlerewardedClosed event received");
}

void AdmobrewardedInit::HandlerewardedLeftApplication(AdmobRewardedVideo&, const AdmobEventArgs&) {
    log().info("HandlerewardedLeftApplication event received");
}

} // namespace sky
