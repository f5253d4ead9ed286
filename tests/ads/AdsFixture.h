#pragma once

#include "ads/AdsSequence.h"
#include "platform/core/Log.h"
#include "tests/ads/RecordingNetwork.h"
#include "tests/support/WorldFixture.h"

#include <string>
#include <vector>

namespace sky::test {

/// Two scenes, "Menu" and "Other", each with its own ad controller, and recording adapters
/// that the first controller makes when it starts.
class AdsFixture : public fixtures::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        data.write("scenes.json", R"({"scenes": ["Menu", "Other"]})");
        data.write("scenes/Menu.json",
                   R"({"objects": [{"name": "AdsSequence", "components": [{"type": "AdsSequence"}]}]})");
        data.write("scenes/Other.json", R"({"objects": [{"name": "Ground"},
            {"name": "AdsSequence", "components": [{"type": "AdsSequence", "Test_Ads": true}]}]})");
    }

    /// The menu, its controller started with recording adapters; each call is a new run of
    /// the game on the same stored data.
    AdsSequence& startMenu() {
        runtime.stop();
        start("Menu");
        runtime.engine().provide<AdNetworkFactory>(&networks);
        runtime.frames(1);
        return ads();
    }
    AdsSequence& ads() { return *AdsSequence::instance.get(); }

    void interstitialPlan(int placement, const std::vector<std::string>& names) {
        ads().InspectorInterstitialAdsInit(names, placement);
    }
    /// One interstitial request: the adapter calls it made.
    std::vector<std::string> requestInterstitial(int placement) {
        script().calls.clear();
        ads().ShowInterstitialAds(placement);
        return script().calls;
    }
    /// The field whose ad the request showed; empty when none was shown.
    std::string shownBy(int placement) {
        const std::size_t before = script().shown.size();
        ads().ShowInterstitialAds(placement);
        return script().shown.size() > before ? script().shown.back() : "";
    }
    /// The lines logged from the given one on.
    static std::vector<std::string> linesSince(std::size_t first) {
        std::vector<std::string> texts;
        const auto& lines = log().lines();
        for (std::size_t i = first; i < lines.size(); ++i)
            texts.push_back(lines[i].text);
        return texts;
    }

    NetworkScript& script() { return networks.script; }

    RecordingFactory networks;
};

} // namespace sky::test
