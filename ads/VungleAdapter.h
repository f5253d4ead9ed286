#pragma once

#include "ads/AdAnswer.h"

#include <string>

namespace sky {

/// What the ad controller asks of the Vungle adapter (Vungle_Ads): it receives the Vungle
/// identifiers when a fetched configuration has them.
class VungleAdapter {
  public:
    virtual ~VungleAdapter() = default;
    virtual AdAnswer init(const std::string& id, const std::string& placementId) = 0;
};

} // namespace sky
