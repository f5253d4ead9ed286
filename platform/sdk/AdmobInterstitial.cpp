/*
 * Takes an interstitial through load, show and close. Calls are recorded at once, a load's end
 * waits on the network's timer, and events go out through network_.deliver. state_ decides whether
 * a load's end still counts and whether there is an ad for show to use up.
 */
#include "platform/sdk/AdmobInterstitial.h"

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkNetwork.h"

namespace sky {

AdmobInterstitial::AdmobInterstitial(SdkNetwork& network, std::string unit)
    : network_(network), unit_(std::move(unit)) {}

void AdmobInterstitial::load(const AdmobRequest& request) {
    network_.record("interstitial", "load", unit_, request);
    // The outcome and the delay are settled when the load is asked for, so behaviour changed
    // during the wait does not alter it.
    const AdBehaviour behaviour = network_.behaviour();
    const AdBehaviour::LoadEnd end = behaviour.loadEndFor(unit_, kAdmobNoUnit);
    network_.after(behaviour.loadSeconds, [self = shared_from_this(), load = state_.begin(), end] {
        self->endLoad(load, end.filled, end.failure);
    });
}

void AdmobInterstitial::endLoad(std::uint64_t load, bool filled, const std::string& failure) {
    // The number from begin tells which load ended; when state_ turns it down, neither event is
    // raised.
    if (!state_.end(load, filled)) return;
    network_.deliver([self = shared_from_this(), filled, failure] {
        if (filled)
            self->loaded.raise(*self, {});
        else
            self->failedToLoad.raise(*self, AdmobEventArgs::failure(failure));
    });
}

bool AdmobInterstitial::isLoaded() const {
    network_.record("interstitial", "is-loaded", unit_);
    return state_.isLoaded();
}

void AdmobInterstitial::show() {
    network_.record("interstitial", "show", unit_);
    // Showing uses the loaded ad up, so another show needs another load.
    if (!state_.consume()) return;
    auto self = shared_from_this();
    network_.deliver([self] { self->opening.raise(*self, {}); });
    // A failed showing never reaches the screen, yet the game still gets opening and then closed,
    // so code waiting for closed goes on.
    if (network_.behaviour().ending == AdEnding::Failed) {
        leaveScreen();
        return;
    }
    network_.screen().open(network_.adOnScreen(AdFormat::Interstitial, unit_),
                           [self] { self->leaveScreen(); });
}

// One delivery, so that the events keep their order.
void AdmobInterstitial::leaveScreen() {
    // Read here and captured, so the delivery does not consult the behaviour again when it runs.
    const bool engages = network_.behaviour().engages;
    network_.deliver([self = shared_from_this(), engages] {
        if (engages) self->leftApplication.raise(*self, {});
        self->closed.raise(*self, {});
    });
}

} // namespace sky
