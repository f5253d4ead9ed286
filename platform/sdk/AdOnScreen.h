#pragma once

#include "platform/sdk/BannerSize.h"

#include <optional>
#include <string>

namespace sky {

enum class AdFormat { Interstitial, Rewarded, Banner };

/// An ad that a network has on screen: a full-screen ad until it is closed, a banner until the
/// game hides or destroys it.
struct AdOnScreen {
    int id = 0;
    /// The network's short name ("admob") and the name shown with the ad ("AdMob").
    std::string network;
    std::string title;
    AdFormat format = AdFormat::Interstitial;
    /// The unit identifier or placement that served it.
    std::string unit;
    // Banners: the size, and a named place or a position in points from the top left.
    BannerSize size;
    std::optional<BannerPlace> place;
    int x = 0;
    int y = 0;
    /// Seconds of the SDKs' clock it has been up.
    double shownFor = 0.0;

    /// "admob interstitial UNIT", "admob banner UNIT", an empty unit as "\"\"".
    [[nodiscard]] std::string text() const;
};

} // namespace sky
