#pragma once

#include "ads/EngineAdsAdapter.h"
#include "platform/sdk/CallbackGuard.h"
#include "platform/sdk/EngineAdsSdk.h"

#include <string>

namespace sky {

/// The engine vendor's ad network: interstitials of its default placement, rewarded videos of a
/// named placement, and the network's rewarded availability text. The network never needs to
/// be asked to load; readiness is whatever it reports. The result of a rewarded show arrives on
/// the network's own thread.
class EngineAdsInit final : public EngineAdsAdapter {
  public:
    explicit EngineAdsInit(EngineAdsSdk& sdk) : sdk_(sdk) {}

    /// The placement of the last rewarded show request; empty (the default placement) before.
    std::string Zone;

    /// In test mode the network is started with its test flag, and that is logged.
    AdAnswer initialize(const std::string& id) override;
    AdAnswer Show() override;
    /// Remembers the placement in Zone whether or not it is ready.
    AdAnswer ShowRewardedAd(const std::string& zone) override;
    /// Only a finished show reaches the controller.
    void HandleShowResult(EngineAdsResult result);
    /// Sets the text after the readiness of the placement in Zone; starts no load.
    AdAnswer Loadreward() override;

  private:
    EngineAdsSdk& sdk_;
    // Last, so that it goes first: no result reaches the adapter once it is on its way out.
    CallbackGuard guard_;
};

} // namespace sky
