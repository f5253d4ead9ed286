#pragma once

#include "platform/sdk/AudienceInterstitial.h"
#include "platform/sdk/SdkNetwork.h"

#include <memory>
#include <string>

namespace sky {

/// The simulated Audience Network SDK: it makes interstitials, whose callbacks arrive on the
/// frame thread through the scene object each is registered with.
class AudienceSdk {
  public:
    explicit AudienceSdk(SdkNetwork::Parts parts)
        : network_("audience", "Audience Network", parts, nullptr) {}

    [[nodiscard]] std::shared_ptr<AudienceInterstitial> makeInterstitial(std::string placement) {
        network_.record("interstitial", "make", placement);
        return std::make_shared<AudienceInterstitial>(network_, std::move(placement));
    }
    [[nodiscard]] SdkNetwork& network() { return network_; }

  private:
    SdkNetwork network_;
};

} // namespace sky
