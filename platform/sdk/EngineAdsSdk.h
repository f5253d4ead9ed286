#pragma once

#include "platform/sdk/AdLoadState.h"
#include "platform/sdk/SdkNetwork.h"

#include <functional>
#include <string>

namespace sky {

/// How a show of the engine vendor's network ended, as its result callback receives it.
enum class EngineAdsResult { Failed = 0, Skipped = 1, Finished = 2 };

struct EngineAdsShowOptions {
    /// Called on the network's own thread when the shown ad has ended.
    std::function<void(EngineAdsResult)> resultCallback;
};

/// The simulated ad network of the engine's vendor. Once initialised it keeps an ad ready by
/// itself, for any placement: it loads one at the start, and the next one as soon as one is
/// shown; after a failed load it tries again a while later. The empty placement name stands for
/// the default placement. The game's calls come from the frame thread; result callbacks come
/// from the network's own thread.
class EngineAdsSdk {
  public:
    EngineAdsSdk(SdkNetwork::Parts parts, CallbackThread& callbackThread);

    /// A second initialisation changes nothing.
    void initialise(const std::string& gameId, bool testMode);
    [[nodiscard]] bool isReady(const std::string& placement = {});
    /// Shows the default placement, without a result callback.
    void show();
    /// Shows the placement; the callback learns how it ended (failed at once when none was ready).
    void show(const std::string& placement, EngineAdsShowOptions options);

    [[nodiscard]] SdkNetwork& network() { return network_; }

  private:
    void loadNext();
    void endLoad(std::uint64_t load, bool filled, const std::string& failure);
    void leaveScreen(const EngineAdsShowOptions& options);
    void report(const EngineAdsShowOptions& options, EngineAdsResult result);

    SdkNetwork network_;
    bool initialised_ = false;
    AdLoadState state_;
};

} // namespace sky
