#pragma once

#include "platform/sdk/AdBehaviour.h"
#include "platform/sdk/AdOnScreen.h"
#include "platform/sdk/AdmobRequest.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace sky {

class AdScreen;
class CallbackThread;
class SdkJournal;
class SdkTimers;

/// What the objects of one simulated ad network share: its names, the journal of calls, the
/// SDKs' timers and screen, its current behaviour, and where it delivers its events (a callback
/// thread of its own, or the frame thread).
class SdkNetwork {
  public:
    struct Parts {
        SdkJournal& journal;
        SdkTimers& timers;
        AdScreen& screen;
    };

    /// deliveryThread null: events are delivered on the frame thread, at the SDKs' next step.
    SdkNetwork(std::string name, std::string title, Parts parts, CallbackThread* deliveryThread);

    /// Any thread.
    void record(std::string object, std::string operation, std::string unit = {},
                std::optional<AdmobRequest> request = {}, std::string detail = {});
    /// Any thread.
    [[nodiscard]] AdBehaviour behaviour() const;
    void setBehaviour(AdBehaviour behaviour);

    /// Any thread: runs the task where the network delivers its events.
    void deliver(std::function<void()> task);
    /// Any thread: runs the action on the frame thread once the SDKs' clock has gone on that far.
    void after(double seconds, std::function<void()> action);
    /// Frame thread.
    [[nodiscard]] AdScreen& screen() { return parts_.screen; }
    /// An ad of this network, to put on screen.
    [[nodiscard]] AdOnScreen adOnScreen(AdFormat format, std::string unit) const;

  private:
    /// "admob": the journal and the ads on screen name it so.
    std::string name_;
    /// "AdMob": shown with its ads.
    std::string title_;
    Parts parts_;
    CallbackThread* deliveryThread_;
    mutable std::mutex mutex_;
    AdBehaviour behaviour_;
};

} // namespace sky
