#pragma once

#include "ads/AdAnswer.h"

#include <string>

namespace sky {

/// What the ad controller asks of the AdMob rewarded-video adapter (AdmobrewardedInit).
class AdmobRewardedAdapter {
  public:
    virtual ~AdmobRewardedAdapter() = default;
    /// Remembers the unit, hooks the rewarded events and starts loading a rewarded video.
    virtual AdAnswer initialize(const std::string& id) = 0;
    /// Requests a rewarded video unless one is loaded.
    virtual AdAnswer Loadreward() = 0;
    /// Shows the loaded rewarded video; nothing shown (and a new load started) when none is.
    virtual AdAnswer ShowAdmob() = 0;
};

} // namespace sky
