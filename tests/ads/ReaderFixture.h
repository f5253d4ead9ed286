#pragma once

#include "ads/Reader.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/PictureBytes.h"

#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace sky::test {

/// The configuration reader in a scene after the ad controller and the pop-up ("Config"), or
/// with the pop-up and no controller ("NoAds"), against a real web server that serves the
/// test's document at the address the settings give.
class ReaderFixture : public AdsFixture {
  protected:
    static constexpr const char* kDocumentPath = "/AdsXML/com.test.game.xml";

    void SetUp() override {
        AdsFixture::SetUp();
        data.write("scenes.json", R"({"scenes": ["Config", "NoAds"]})");
        const std::string popUp = R"({"name": "Canvas", "children": [{"name": "PromoPopUp",
                "components": [{"type": "RectSize", "sizeDelta": [400, 200]}, {"type": "Image"}]}]},
            {"name": "Promo", "components": [{"type": "Promo_Image", "promoImage": "Canvas/PromoPopUp"}]},
            {"name": "Reader", "components": [{"type": "Reader"}]})";
        data.write("scenes/Config.json", R"({"objects": [
            {"name": "AdsSequence", "components": [{"type": "AdsSequence"}]}, )" +
                                             popUp + "]}");
        data.write("scenes/NoAds.json", R"({"objects": [)" + popUp + "]}");
        const auto picture = fixtures::PictureBytes::png(4, 4);
        for (const char* path : {"/games/a.png", "/games/b.png"})
            server.serve(path, std::string(picture.begin(), picture.end()), 200, "image/png");
    }

    /// A run of the game on the same stored data, up to the frame in which the controller and
    /// the reader start (the request is then under way).
    void startReader(const std::string& scene = "Config",
                     const std::map<std::string, std::string>& settings = {}) {
        runtime.stop();
        runtime->settings().set("ads.config.host", server.host());
        runtime->settings().set("ads.config.package", "com.test.game");
        runtime->settings().set("network.reachability", "lan");
        for (const auto& [key, value] : settings)
            runtime->settings().set(key, value);
        start(scene);
        runtime.engine().provide<AdNetworkFactory>(&networks);
        runtime.frames(1);
    }
    /// Frames, a little apart in real time, until every routine (the reader's, the pop-up's
    /// download pass) has ended.
    void settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (runtime.engine().routines().count() > 0 && std::chrono::steady_clock::now() < deadline) {
            runtime.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(runtime.engine().routines().count(), 0u) << "the reader did not finish";
    }
    /// Serves the document, runs the reader on it and waits until everything it started ended.
    void read(const std::string& document, const std::string& scene = "Config") {
        server.serve(kDocumentPath, document, 200, "text/xml");
        startReader(scene);
        settle();
    }

    using Attributes = std::map<std::string, std::string>;
    /// Every attribute an entry needs: two promoted games, a plan for each placement and
    /// identifier "S<slot>" for each slot that has an attribute.
    Attributes fullEntry() {
        return {{"storeLink", "https://store.example/a,https://store.example/b"},
                {"imgLinks", server.url("/games/a.png") + "," + server.url("/games/b.png")},
                {"MainMenu", "ADMOBINTERSTITIAL,UNITYADS"},
                {"OnSuccess", "APPLOVININTERSTITIAL"},
                {"OnFailure", "FACEBOOKINTERSTITIAL,ADMOBINTERSTITIAL"},
                {"LoadingScene1", "UNITYADS"},
                {"onReward", "ADMOBREWARDEDVIDEO,FACEBOOKREWARDED"},
                {"onNative", "AdmobNative"},
                {"AdmobInterstitialAdUnitID", "S0"},
                {"AdmobRewardedVideoAdUnitID", "S1"},
                {"AdmobBannerAdUnitID", "S2"},
                {"AdmobNativeAdUnitID", "S3"},
                {"ApplovinID", "S4"},
                {"UnityadsAppID", "S5"},
                {"FacebookInterstitialUnitId", "S7"},
                {"FacebookRewardedUnitId", "S8"},
                {"FacebookNativeId", "S9"},
                {"FacebookBannerId", "S10"}};
    }
    Attributes without(Attributes attributes, const std::string& name) {
        attributes.erase(name);
        return attributes;
    }
    static std::string element(const Attributes& attributes, const std::string& name = "IDs") {
        std::string text = "<" + name;
        for (const auto& [key, value] : attributes)
            text += " " + key + "=\"" + value + "\"";
        return text + "/>";
    }
    static std::string document(const std::string& entries) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Ads>\n" + entries + "\n</Ads>\n";
    }

    std::vector<MyInterstitialAdsMediation> interstitials(int placement) {
        return ads()
            .scenesArray[static_cast<std::size_t>(placement)]
            .interstialScene.interstitialAndVideoDetails;
    }
    std::vector<MyRewardedVideoAdsMediation> rewarded(int placement) {
        return ads().scenesArray[static_cast<std::size_t>(placement)].rewardedScene.RewardedVideoDetails;
    }
    std::vector<MyNativeAdsMediation> natives(int placement) {
        return ads().scenesArray[static_cast<std::size_t>(placement)].nativeAdScene.NativeDetails;
    }
    Reader& reader() { return *find("Reader")->getComponent<Reader>(); }
    PrefStore& prefs() { return *runtime->prefs(); }

    fixtures::LocalWebServer server;
};

} // namespace sky::test
