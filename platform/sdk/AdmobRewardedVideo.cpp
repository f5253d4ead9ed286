/*
 * Plays the shared rewarded video: load, show, then the reward and close events. It moves as the
 * interstitial does, with a timer ending the load and network_.deliver carrying the events, but
 * the unit comes with each load and is kept in unit_ for the later calls. Whether a reward is
 * given depends on the behaviour's ending.
 */
#include "platform/sdk/AdmobRewardedVideo.h"

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkNetwork.h"

namespace sky {

namespace {
constexpr const char* kRewardType = "coins";
constexpr double kRewardAmount = 1.0;
} // namespace

AdmobRewardedVideo::AdmobRewardedVideo(SdkNetwork& network) : network_(network) {}

void AdmobRewardedVideo::load(const AdmobRequest& request, const std::string& unit) {
    network_.record("rewarded", "load", unit, request);
    // Set before the load starts, so show and isLoaded name the newest unit even while it is still
    // loading.
    unit_.set(unit);
    const AdBehaviour behaviour = network_.behaviour();
    const AdBehaviour::LoadEnd end = behaviour.loadEndFor(unit, kAdmobNoUnit);
    network_.after(behaviour.loadSeconds, [self = shared_from_this(), load = state_.begin(), end] {
        self->endLoad(load, end.filled, end.failure);
    });
}

void AdmobRewardedVideo::endLoad(std::uint64_t load, bool filled, const std::string& failure) {
    // A load that state_ no longer accepts ends silently, with neither loaded nor failedToLoad.
    if (!state_.end(load, filled)) return;
    network_.deliver([self = shared_from_this(), filled, failure] {
        if (filled)
            self->loaded.raise(*self, {});
        else
            self->failedToLoad.raise(*self, AdmobEventArgs::failure(failure));
    });
}

bool AdmobRewardedVideo::isLoaded() const {
    network_.record("rewarded", "is-loaded", unit_.get());
    return state_.isLoaded();
}

void AdmobRewardedVideo::show() {
    // Read once, so the journal and the ad on screen name the same unit even if another thread
    // starts a load in between.
    const std::string unit = unit_.get();
    network_.record("rewarded", "show", unit);
    if (!state_.consume()) return;
    auto self = shared_from_this();
    network_.deliver([self] { self->opening.raise(*self, {}); });
    if (network_.behaviour().ending == AdEnding::Failed) {
        // Nothing was watched, so opening is followed by closed without a reward.
        leaveScreen(false);
        return;
    }
    network_.screen().open(network_.adOnScreen(AdFormat::Rewarded, unit), [self] {
        // The ending is read when the ad closes, not when it came up, so a setting changed while
        // it is on screen still decides the reward. Only Finished earns it.
        self->leaveScreen(self->network_.behaviour().ending == AdEnding::Finished);
    });
}

// One delivery, so that the events keep their order: the reward comes before the close.
void AdmobRewardedVideo::leaveScreen(bool watched) {
    const bool engages = network_.behaviour().engages;
    network_.deliver([self = shared_from_this(), watched, engages] {
        if (watched) self->rewarded.raise(*self, AdmobEventArgs::reward(kRewardType, kRewardAmount));
        if (engages) self->leftApplication.raise(*self, {});
        self->closed.raise(*self, {});
    });
}

} // namespace sky
