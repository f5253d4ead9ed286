#pragma once

#include "ads/VungleAdapter.h"

#include <string>

namespace sky {

class Settings;

/// Vungle is present but serves nothing: it keeps the publisher's Vungle identifiers, which
/// nothing reads, and its set-up does nothing.
class Vungle_Ads final : public VungleAdapter {
  public:
    /// The identifiers come from the settings "vungle.app-id" (24 lower-case hexadecimal
    /// characters), "vungle.placement-1" and "vungle.placement-2" ("DEFAULT1-" or "DEFAULT2-"
    /// and seven digits); empty when a setting is missing.
    explicit Vungle_Ads(const Settings* settings);

    std::string appID;
    std::string placementID;
    std::string placementID1;
    std::string placementID2;
    bool adInited = false;

    AdAnswer init(const std::string& id, const std::string& placementId) override;
};

} // namespace sky
