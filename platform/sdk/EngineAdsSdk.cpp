/*
 * Keeps one ad in stock for all placements and reports how each show ended. Initialising starts
 * the first load, a failed load schedules another try, and a successful consume in show starts the
 * next load. Results are handed to the network's delivery queue, so a callback does not run inside
 * show itself.
 */
#include "platform/sdk/EngineAdsSdk.h"

#include "platform/core/Log.h"
#include "platform/sdk/AdScreen.h"

#include <algorithm>

namespace sky {

namespace {

// After a failed load the network waits at least this long before it tries again.
constexpr double kRetrySeconds = 1.0;

std::string placementName(const std::string& placement) {
    return placement.empty() ? "(default)" : placement;
}

} // namespace

EngineAdsSdk::EngineAdsSdk(SdkNetwork::Parts parts, CallbackThread& callbackThread)
    : network_("engine-ads", "Engine Ads", parts, &callbackThread) {}

void EngineAdsSdk::initialise(const std::string& gameId, bool testMode) {
    network_.record("sdk", "initialise", gameId, {}, testMode ? "test=true" : "test=false");
    // The repeated call is recorded, but starts no second chain of loads.
    if (initialised_) return;
    initialised_ = true;
    loadNext();
}

void EngineAdsSdk::loadNext() {
    const AdBehaviour behaviour = network_.behaviour();
    network_.after(behaviour.loadSeconds, [this, load = state_.begin(), filled = behaviour.fills,
                                           failure = behaviour.failure] { endLoad(load, filled, failure); });
}

void EngineAdsSdk::endLoad(std::uint64_t load, bool filled, const std::string& failure) {
    // Only an accepted, unfilled load goes on to the retry; a filled one waits for show to consume
    // it.
    if (!state_.end(load, filled) || filled) return;
    log().debug("Engine Ads: no ad loaded: " + failure);
    // The retry wait comes on top of the load time: with loadSeconds 0.2 the wait is 1.0, and the
    // new load ends about 1.2 seconds after the failure; with 3.0 it is 3.0 and then 3.0 again.
    network_.after(std::max(network_.behaviour().loadSeconds, kRetrySeconds), [this] {
        if (!state_.isLoaded()) loadNext();
    });
}

bool EngineAdsSdk::isReady(const std::string& placement) {
    network_.record("placement", "is-ready", placementName(placement));
    return initialised_ && state_.isLoaded();
}

void EngineAdsSdk::show() {
    show({}, {});
}

void EngineAdsSdk::show(const std::string& placement, EngineAdsShowOptions options) {
    network_.record("placement", "show", placementName(placement));
    if (!initialised_ || !state_.consume()) {
        report(options, EngineAdsResult::Failed);
        return;
    }
    // Started after the consume and before the screen opens, so the next ad can load while this
    // one is showing.
    loadNext();
    if (network_.behaviour().ending == AdEnding::Failed) {
        report(options, EngineAdsResult::Failed);
        return;
    }
    // A result callback is what makes the ad a rewarded one; without it the same stock is shown as
    // an interstitial.
    const AdFormat format = options.resultCallback ? AdFormat::Rewarded : AdFormat::Interstitial;
    network_.screen().open(network_.adOnScreen(format, placementName(placement)),
                           [this, options = std::move(options)] { leaveScreen(options); });
}

void EngineAdsSdk::leaveScreen(const EngineAdsShowOptions& options) {
    // The ending is read when the ad closes, and whatever is not Finished counts as Skipped.
    const bool watched = network_.behaviour().ending == AdEnding::Finished;
    report(options, watched ? EngineAdsResult::Finished : EngineAdsResult::Skipped);
}

void EngineAdsSdk::report(const EngineAdsShowOptions& options, EngineAdsResult result) {
    if (!options.resultCallback) return;
    network_.deliver([callback = options.resultCallback, result] { callback(result); });
}

} // namespace sky
