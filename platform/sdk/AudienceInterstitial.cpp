/*
 * Runs one placement's interstitial from load to close and raises its events through the network's
 * queue. A load ends after a delay and leaves an ad for show to consume; leaving the screen then
 * raises the click and close events. Each queued step holds a shared pointer to the interstitial,
 * so it must be owned by a std::shared_ptr before load or show is called. Disposal and the
 * receiver are checked again when a callback is delivered, not only when it is queued.
 */
#include "platform/sdk/AudienceInterstitial.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkNetwork.h"

namespace sky {

namespace {
constexpr const char* kNoPlacement = "Invalid placement: no placement identifier";
} // namespace

AudienceInterstitial::AudienceInterstitial(SdkNetwork& network, std::string placement)
    : network_(network), placement_(std::move(placement)) {}

void AudienceInterstitial::registerWith(SceneObject& object) {
    network_.record("interstitial", "register", placement_, {}, object.name());
    receiver_ = &object;
}

void AudienceInterstitial::load() {
    network_.record("interstitial", "load", placement_);
    if (disposed_) return;
    const AdBehaviour behaviour = network_.behaviour();
    // The end is settled now from the placement and the current behaviour; the delayed step only
    // reports it.
    const AdBehaviour::LoadEnd end = behaviour.loadEndFor(placement_, kNoPlacement);
    network_.after(behaviour.loadSeconds, [self = shared_from_this(), load = state_.begin(), end] {
        self->endLoad(load, end.filled, end.failure);
    });
}

void AudienceInterstitial::endLoad(std::uint64_t load, bool filled, const std::string& error) {
    // An end that the load state does not accept raises neither event.
    if (!state_.end(load, filled)) return;
    if (filled)
        deliver([](AudienceInterstitial& ad) { ad.didLoad.raise(); });
    else
        deliver([error](AudienceInterstitial& ad) { ad.didFailWithError.raise(error); });
}

bool AudienceInterstitial::show() {
    network_.record("interstitial", "show", placement_);
    if (disposed_ || !state_.consume()) return false;
    const AdBehaviour behaviour = network_.behaviour();
    if (behaviour.engages) deliver([](AudienceInterstitial& ad) { ad.willLogImpression.raise(); });
    // A failed ending still uses up the ad and returns true; no screen opens, and the close event
    // follows at once in the queue.
    if (behaviour.ending == AdEnding::Failed) {
        leaveScreen();
        return true;
    }
    network_.screen().open(network_.adOnScreen(AdFormat::Interstitial, placement_),
                           [self = shared_from_this()] { self->leaveScreen(); });
    return true;
}

void AudienceInterstitial::leaveScreen() {
    if (network_.behaviour().engages) deliver([](AudienceInterstitial& ad) { ad.didClick.raise(); });
    deliver([](AudienceInterstitial& ad) { ad.didClose.raise(); });
}

void AudienceInterstitial::dispose() {
    network_.record("interstitial", "dispose", placement_);
    // Callbacks already queued test this flag when they run, so they stop too. A load under way
    // still ends, but nobody hears of it.
    disposed_ = true;
    didLoad.clear();
    didFailWithError.clear();
    willLogImpression.clear();
    didClick.clear();
    didClose.clear();
}

// At the SDKs' next step, on the frame thread, and only while the registered object is there.
void AudienceInterstitial::deliver(std::function<void(AudienceInterstitial&)> callback) {
    network_.deliver([self = shared_from_this(), callback = std::move(callback)] {
        if (self->disposed_) return;
        if (!self->receiver_) {
            log().debug("Audience Network: no scene object to deliver the callback of " + self->placement_ +
                        " through");
            return;
        }
        callback(*self);
    });
}

} // namespace sky
