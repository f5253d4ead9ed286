#pragma once

#include "platform/core/Settings.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/ApplovinSdk.h"
#include "platform/sdk/AudienceSdk.h"
#include "platform/sdk/CallbackThread.h"
#include "platform/sdk/EngineAdsSdk.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/sdk/SdkTimers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sky {

class ComponentRegistry;
class Engine;

/// The stand-ins for the ad network SDKs, with what they share: the journal of the game's calls,
/// the SDKs' clock and timers, the ads on screen, and the callback threads of the networks that
/// deliver their events from a thread of their own (AdMob, the engine vendor's). The runtime
/// owns one and provides it to the game as a service.
///
/// Each frame the runtime advances the SDKs first (their behaviour settings are read again, and
/// what came due runs or is handed to a callback thread), and at its end settles the callback
/// threads (what they were handed is delivered) and collects the log. So an SDK thread runs
/// alongside the game during a frame, and between frames its work is complete.
class AdSdks {
  public:
    explicit AdSdks(const Settings& settings);
    /// Settles and stops the callback threads first: no delivery outlives the SDKs.
    ~AdSdks();
    AdSdks(const AdSdks&) = delete;
    AdSdks& operator=(const AdSdks&) = delete;

    /// Lets AppLovin send its messages to scene objects: each component of the named object whose
    /// type has the wired operation "ReceiveAdMessage" receives the message as its argument.
    void attach(Engine& engine, const ComponentRegistry& registry);
    /// Frame thread: waits until the callback threads have delivered everything handed to them.
    void settle();
    /// Frame thread: settles, reads the behaviour settings again when they changed, moves the
    /// SDKs' clock on by the frame's real time, runs what came due, and closes full-screen ads that have been
    /// up for "sdk.close-after" seconds (when that is positive).
    void advance(double realSeconds);

    [[nodiscard]] AdmobSdk& admob() { return admob_; }
    [[nodiscard]] AudienceSdk& audience() { return audience_; }
    [[nodiscard]] ApplovinSdk& applovin() { return applovin_; }
    [[nodiscard]] EngineAdsSdk& engineAds() { return engineAds_; }
    [[nodiscard]] AdScreen& screen() { return screen_; }
    [[nodiscard]] const AdScreen& screen() const { return screen_; }
    [[nodiscard]] const SdkJournal& journal() const { return journal_; }

  private:
    /// At the first frame after any change, so that a scenario's `set` takes effect on the next
    /// request.
    void readSettings() {
        if (!readRevision_ || *readRevision_ != settings_.revision()) readChangedSettings();
    }
    void readChangedSettings();
    void sendMessage(const std::string& objectName, const std::string& message) const;

    const Settings& settings_;
    Engine* engine_ = nullptr;
    const ComponentRegistry* registry_ = nullptr;
    std::optional<std::uint64_t> readRevision_;
    std::vector<std::string> settingProblems_;
    double closeAfter_ = 0.0;
    SdkJournal journal_;
    SdkTimers timers_;
    AdScreen screen_;
    CallbackThread admobThread_;
    CallbackThread engineAdsThread_;
    AdmobSdk admob_;
    AudienceSdk audience_;
    ApplovinSdk applovin_;
    EngineAdsSdk engineAds_;
};

} // namespace sky
