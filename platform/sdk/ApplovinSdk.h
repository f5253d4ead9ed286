#pragma once

#include "platform/sdk/AdLoadState.h"
#include "platform/sdk/SdkNetwork.h"

#include <functional>
#include <string>

namespace sky {

/// The simulated AppLovin SDK: an SDK key, initialisation, and one interstitial of the default
/// zone that is preloaded and shown. It sends its event messages ("loaded", "load-failed",
/// "displayed", "clicked", "hidden") to the scene object named as their receiver, on the frame
/// thread. Frame thread only.
class ApplovinSdk {
  public:
    /// Hands a message to the scene object of that name.
    using MessageSink = std::function<void(const std::string& objectName, const std::string& message)>;

    explicit ApplovinSdk(SdkNetwork::Parts parts);

    void setSdkKey(std::string key);
    void initialise();
    void setEventReceiver(std::string objectName);
    /// Needs the SDK key and the initialisation; without them nothing is preloaded.
    void preloadInterstitial();
    [[nodiscard]] bool isInterstitialPreloaded();
    /// A preloaded interstitial comes up on screen; nothing happens when none is preloaded.
    void showInterstitial();

    void setMessageSink(MessageSink sink) { sink_ = std::move(sink); }
    [[nodiscard]] SdkNetwork& network() { return network_; }

  private:
    void endLoad(std::uint64_t load, bool filled, const std::string& failure);
    void leaveScreen();
    void send(const std::string& message);

    SdkNetwork network_;
    std::string key_;
    bool initialised_ = false;
    std::string receiver_;
    MessageSink sink_;
    AdLoadState state_;
};

} // namespace sky
