#pragma once

#include "ads/AdmobBanner.h"
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/AdsSequence.h"
#include "ads/ApplovinInit.h"
#include "ads/EngineAdsInit.h"
#include "ads/FacebookInit.h"
#include "platform/core/Log.h"
#include "tests/support/WorldFixture.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace sky::test {

/// The game's own network adapters on the ad SDK stand-ins: a controller in "Menu" and one in
/// test mode in "TestMenu". Loads take a quarter of a second, two frames.
class AdapterFixture : public fixtures::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        data.write("scenes.json", R"({"scenes": ["Menu", "TestMenu"]})");
        data.write("scenes/Menu.json",
                   R"({"objects": [{"name": "AdsSequence", "components": [{"type": "AdsSequence"}]}]})");
        data.write("scenes/TestMenu.json", R"({"objects": [
            {"name": "AdsSequence", "components": [{"type": "AdsSequence", "Test_Ads": true}]}]})");
    }
    void TearDown() override {
        if (rewardHandler_) AdsSequence::onRewardedVideoAdCompletedEvent.remove(rewardHandler_);
    }

    /// A run of the game whose controller has started, in test mode or not.
    AdsSequence& startController(bool testMode = false) {
        start(testMode ? "TestMenu" : "Menu");
        use("sdk.admob.load-seconds", "0.25");
        use("sdk.audience.load-seconds", "0.25");
        use("sdk.applovin.load-seconds", "0.25");
        use("sdk.engine-ads.load-seconds", "0.25");
        runtime.frames(1);
        return ads();
    }
    AdsSequence& ads() { return *AdsSequence::instance.get(); }
    AdSdks& sdks() { return runtime->adSdks(); }
    /// A setting, as a scenario's `set` changes it; it applies from the next frame on.
    void use(const std::string& key, const std::string& value) { runtime->settings().set(key, value); }

    /// The identifier set-up with these slots filled and the others empty.
    void setUp(const std::map<std::size_t, std::string>& slots) {
        AdIdentifierArray ids;
        for (const auto& [slot, id] : slots)
            ids[slot] = id;
        ads().AdsIdsInit(ids);
    }
    /// Frames for that much real time; what the SDKs delivered meanwhile has all arrived.
    void wait(double seconds) { runtime.run(seconds); }

    AdmobInit& admob() { return dynamic_cast<AdmobInit&>(*ads().admob); }
    AdmobrewardedInit& admobrewarded() { return dynamic_cast<AdmobrewardedInit&>(*ads().admobrewarded); }
    AdmobBanner& admobBanner() { return dynamic_cast<AdmobBanner&>(*ads().admobBanner); }
    FacebookInit& fb() { return dynamic_cast<FacebookInit&>(*ads().fb); }
    EngineAdsInit& engineAds() { return dynamic_cast<EngineAdsInit&>(*ads().engineAds); }
    ApplovinInit& applovin() { return dynamic_cast<ApplovinInit&>(*ads().applovin); }

    /// The SDK calls of one network ("admob", ...) from journal position first on.
    std::vector<std::string> callsOf(const std::string& network, std::size_t first = 0) {
        std::vector<std::string> texts;
        for (const std::string& text : sdks().journal().texts(first))
            if (text.starts_with(network + " ")) texts.push_back(text);
        return texts;
    }
    std::size_t callMark() { return sdks().journal().size(); }
    std::size_t lineMark() { return log().lines().size(); }
    /// The game's lines (no debug lines) logged from the given one on.
    static std::vector<std::string> linesSince(std::size_t first) {
        std::vector<std::string> texts;
        for (std::size_t i = first; i < log().lines().size(); ++i)
            if (log().lines()[i].level != LogLevel::Debug) texts.push_back(log().lines()[i].text);
        return texts;
    }
    std::string topAd() {
        const AdOnScreen* top = sdks().screen().top();
        return top ? top->text() : "none";
    }
    bool closeAd() { return sdks().screen().closeTop(); }

    /// Counts the rewarded completions from now on, on whichever thread they are raised.
    std::atomic<int>& countRewards() {
        rewardHandler_ = AdsSequence::onRewardedVideoAdCompletedEvent.add([this] { ++rewards_; });
        return rewards_;
    }

  private:
    std::atomic<int> rewards_{0};
    SharedEvent::HandlerId rewardHandler_ = 0;
};

} // namespace sky::test
