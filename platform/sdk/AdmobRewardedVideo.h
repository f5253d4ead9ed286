#pragma once

#include "platform/sdk/AdLoadState.h"
#include "platform/sdk/AdmobEventArgs.h"
#include "platform/sdk/AdmobRequest.h"
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SharedValue.h"

#include <memory>
#include <string>

namespace sky {

class SdkNetwork;

/// AdMob's one rewarded-video object, shared by the whole program: each load names its unit.
/// Its events come from AdMob's callback thread, each with the object itself.
class AdmobRewardedVideo : public std::enable_shared_from_this<AdmobRewardedVideo> {
  public:
    using Event = SdkEvent<AdmobRewardedVideo&, const AdmobEventArgs&>;

    explicit AdmobRewardedVideo(SdkNetwork& network);

    Event loaded;
    /// The message says why.
    Event failedToLoad;
    Event opening;
    /// The video was watched to the end; the reward's type and amount come with it.
    Event rewarded;
    Event closed;
    /// The player followed the ad out of the game.
    Event leftApplication;

    /// Any thread: starts loading a video of the unit; what was loaded is given up.
    void load(const AdmobRequest& request, const std::string& unit);
    /// Any thread.
    [[nodiscard]] bool isLoaded() const;
    /// Frame thread: a loaded video comes up on screen; nothing happens when none is loaded.
    void show();

  private:
    void endLoad(std::uint64_t load, bool filled, const std::string& failure);
    void leaveScreen(bool watched);

    SdkNetwork& network_;
    AdLoadState state_;
    /// The unit of the latest load.
    SharedValue<std::string> unit_;
};

} // namespace sky
