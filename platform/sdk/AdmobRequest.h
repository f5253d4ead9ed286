#pragma once

#include <map>
#include <optional>
#include <string>

namespace sky {

/// Why an AdMob load for no ad unit fails.
inline constexpr const char* kAdmobNoUnit = "Invalid request: no ad unit identifier";

/// What an AdMob load asks for beyond the unit: the child-directed treatment tag (absent when
/// the request does not say) and the network extras.
struct AdmobRequest {
    std::optional<bool> childDirected;
    std::map<std::string, std::string> extras;

    /// "child-directed=false color_bg=9B30FF", or "no-options".
    [[nodiscard]] std::string text() const;
    bool operator==(const AdmobRequest&) const = default;
};

} // namespace sky
