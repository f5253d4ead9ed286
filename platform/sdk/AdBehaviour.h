#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sky {

class Settings;

/// How a shown ad ends when it leaves the screen.
enum class AdEnding {
    Finished, // watched to the end: a rewarded ad earns its reward
    Skipped,  // closed before the end: no reward
    Failed,   // could not play: it leaves the screen at once, without a reward
};

/// How one simulated ad network behaves, from the settings "sdk.NETWORK.KEY" (NETWORK is
/// "admob", "audience", "applovin" or "engine-ads"): whether its loads succeed, how long they
/// take, the failure message, how a shown ad ends, and whether its ads report impressions and
/// clicks.
struct AdBehaviour {
    bool fills = true;
    double loadSeconds = 1.0;
    std::string failure = "No fill";
    AdEnding ending = AdEnding::Finished;
    bool engages = true;

    /// The network's behaviour; a value that cannot be read keeps its default and is described
    /// in problems.
    [[nodiscard]] static AdBehaviour read(const Settings& settings, std::string_view network,
                                          std::vector<std::string>& problems);
    bool operator==(const AdBehaviour&) const = default;

    /// How a load for this unit (or placement) ends: one with no identifier fails with noUnit,
    /// whatever the network's behaviour.
    struct LoadEnd {
        bool filled;
        std::string failure;
    };
    [[nodiscard]] LoadEnd loadEndFor(const std::string& unit, const char* noUnit) const {
        if (unit.empty()) return {false, noUnit};
        return {fills, failure};
    }
};

} // namespace sky
