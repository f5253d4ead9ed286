#pragma once

#include "platform/sdk/AdmobRequest.h"

#include <optional>
#include <string>

namespace sky {

/// One call that the game made into an ad SDK stand-in, as recorded for tests and scenarios.
struct SdkCall {
    /// "admob", "audience", "applovin" or "engine-ads".
    std::string network;
    /// What was called: "interstitial", "rewarded", "banner", "sdk", ...
    std::string object;
    /// "load", "show", "is-loaded", "initialise", ...
    std::string operation;
    /// The unit identifier, placement, SDK key or game identifier the call names; may be empty.
    std::string unit;
    /// An AdMob load's request.
    std::optional<AdmobRequest> request;
    /// Anything else the call carried: a banner's size and place, a test flag.
    std::string detail;

    /// The parts that are there, separated by blanks, an empty unit written as "\"\"":
    /// "admob interstitial load ca-app-pub-1/2 child-directed=false color_bg=9B30FF".
    [[nodiscard]] std::string text() const;
};

} // namespace sky
