#pragma once

#include <string>

namespace sky {

/// A banner's size in points; the smart size spans the screen's width at the network's height.
struct BannerSize {
    int width = 0;
    int height = 0;
    bool smart = false;

    [[nodiscard]] static BannerSize smartBanner() { return {0, 50, true}; }
    /// "250x50", or "smart".
    [[nodiscard]] std::string text() const {
        return smart ? "smart" : std::to_string(width) + "x" + std::to_string(height);
    }
    bool operator==(const BannerSize&) const = default;
};

/// The named places a banner can take.
enum class BannerPlace { Top, Bottom };

} // namespace sky
