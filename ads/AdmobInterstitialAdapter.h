#pragma once

#include "ads/AdAnswer.h"

#include <string>

namespace sky {

/// What the ad controller asks of the AdMob interstitial adapter (AdmobInit).
class AdmobInterstitialAdapter {
  public:
    virtual ~AdmobInterstitialAdapter() = default;
    /// Makes the interstitial of that unit and starts loading it.
    virtual AdAnswer RequestInterstitial(const std::string& adUnitId) = 0;
    /// Shows the loaded interstitial; nothing shown (and a new load started) when none is loaded.
    virtual AdAnswer ShowAdmob() = 0;
};

} // namespace sky
