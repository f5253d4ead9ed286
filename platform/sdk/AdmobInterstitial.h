#pragma once

#include "platform/sdk/AdLoadState.h"
#include "platform/sdk/AdmobEventArgs.h"
#include "platform/sdk/AdmobRequest.h"
#include "platform/sdk/SdkEvent.h"

#include <memory>
#include <string>

namespace sky {

class SdkNetwork;

/// An AdMob full-screen interstitial of one unit. Its events come from AdMob's callback thread,
/// each with the interstitial that raised it. Pending loads and deliveries keep it alive, so one
/// that its owner dropped still finishes what it started.
class AdmobInterstitial : public std::enable_shared_from_this<AdmobInterstitial> {
  public:
    using Event = SdkEvent<AdmobInterstitial&, const AdmobEventArgs&>;

    AdmobInterstitial(SdkNetwork& network, std::string unit);

    Event loaded;
    /// The message says why.
    Event failedToLoad;
    Event opening;
    Event closed;
    /// The player followed the ad out of the game.
    Event leftApplication;

    /// Any thread: starts loading; what was loaded is given up.
    void load(const AdmobRequest& request);
    /// Any thread.
    [[nodiscard]] bool isLoaded() const;
    /// Frame thread: a loaded ad comes up on screen; nothing happens when none is loaded.
    void show();

  private:
    void endLoad(std::uint64_t load, bool filled, const std::string& failure);
    void leaveScreen();

    SdkNetwork& network_;
    const std::string unit_;
    AdLoadState state_;
};

} // namespace sky
