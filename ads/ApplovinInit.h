#pragma once

#include "ads/ApplovinAdapter.h"

#include <string>

namespace sky {

class ApplovinSdk;

/// AppLovin interstitials of the default zone: one is preloaded at each set-up, and none after a
/// show. The network's event messages go to the live ad controller's scene object, on which
/// nothing of the game receives them.
class ApplovinInit final : public ApplovinAdapter {
  public:
    explicit ApplovinInit(ApplovinSdk& sdk) : sdk_(sdk) {}

    /// Needs the live ad controller, whose object is named as the receiver of the messages.
    AdAnswer initialize(const std::string& id) override;
    AdAnswer ShowInterstitial() override;

  private:
    ApplovinSdk& sdk_;
};

} // namespace sky
