/*
 * Drives three ad networks: a test asks for a load or a show, step moves the clock and delivers
 * what is due, and closeTop takes the part of the player closing the ad. Callback events collect
 * in the fixture's trail, in order and with the thread each came on. The networks answer
 * differently: audience ads need a registered scene object and report on the frame thread,
 * AppLovin sends messages to a named object, and the engine vendor's network calls back on another
 * thread.
 */
#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"
#include "tests/platform/sdk/SdkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sky::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using OtherSdksTest = SdkFixture;

// Hooks the trail to the ad's five events and returns the same ad, so that making and listening
// fit in one expression. The handlers keep a reference to the trail, which therefore has to
// outlive them.
std::shared_ptr<AudienceInterstitial> noted(std::shared_ptr<AudienceInterstitial> ad, EventTrail& trail) {
    ad->didLoad.add(trail.note("didLoad"));
    ad->didFailWithError.add([&trail](const std::string& error) { trail.add("didFailWithError: " + error); });
    ad->willLogImpression.add(trail.note("willLogImpression"));
    ad->didClick.add(trail.note("didClick"));
    ad->didClose.add(trail.note("didClose"));
    return ad;
}

TEST_F(OtherSdksTest, AudienceCallbacksComeOnTheFrameThreadThroughTheRegisteredObjectOnly) {
    Engine engine;
    SceneObject& controller = engine.createObject("AdsSequence");
    auto ad = noted(sdks.audience().makeInterstitial("123_456"), trail);
    auto unregistered = noted(sdks.audience().makeInterstitial("123_789"), trail);
    ad->registerWith(controller);
    ad->load();
    // This one has no object registered, so its load adds nothing to the trail: one didLoad is
    // expected, not two.
    unregistered->load();
    step(1.0);
    EXPECT_THAT(trail.names(), ElementsAre("didLoad"));

    EXPECT_TRUE(ad->show());
    // The show is only requested here; its impression waits for a step, so the trail still holds
    // just the didLoad.
    EXPECT_TRUE(trail.names().size() == 1) << "nothing arrives inside the show request";
    step();
    EXPECT_EQ(topAd(), "audience interstitial 123_456");
    sdks.screen().closeTop();
    step();
    EXPECT_THAT(trail.names(), ElementsAre("didLoad", "willLogImpression", "didClick", "didClose"));
    EXPECT_THAT(trail.onFrameThread(), Each(true));
    EXPECT_FALSE(ad->show()) << "the shown ad was used up";

    trail.clear();
    // The load is under way when its object is destroyed, so its result falls due with nothing to
    // receive it and the trail stays empty.
    ad->load();
    engine.destroy(controller);
    engine.tick(0.f);
    step(1.0);
    EXPECT_THAT(trail.names(), IsEmpty()) << "its object is gone";
}

TEST_F(OtherSdksTest, ADisposedAudienceInterstitialDoesNothingMoreAndAnEmptyPlacementFails) {
    use({{"sdk.audience.engagement", "false"}});
    Engine engine;
    SceneObject& controller = engine.createObject("AdsSequence");
    auto ad = noted(sdks.audience().makeInterstitial("123_456"), trail);
    ad->registerWith(controller);
    ad->load();
    step(1.0);
    ASSERT_TRUE(ad->show());
    // Disposed after the show was accepted and before a step could deliver anything from it. The
    // load, the close and the second show that follow all leave the trail at didLoad.
    ad->dispose();
    ad->load();
    step(1.0);
    EXPECT_EQ(topAd(), "audience interstitial 123_456") << "what is on screen stays until it is closed";
    sdks.screen().closeTop();
    step();
    EXPECT_FALSE(ad->show());
    EXPECT_THAT(trail.names(), ElementsAre("didLoad"));

    // An empty placement is refused through the error event rather than by the load call itself.
    auto nameless = noted(sdks.audience().makeInterstitial(""), trail);
    nameless->registerWith(controller);
    nameless->load();
    step(1.0);
    EXPECT_THAT(trail.names(),
                ElementsAre("didLoad", "didFailWithError: Invalid placement: no placement identifier"));
}

/// Writes down the AppLovin messages its object receives.
class MessageReceiver : public Component {
  public:
    std::vector<std::string> heard;
    void ReceiveAdMessage(std::string message) { heard.push_back(std::move(message)); }
    static void describe(ComponentDescription<MessageReceiver>& d) {
        d.operation("ReceiveAdMessage", &MessageReceiver::ReceiveAdMessage);
    }
};

TEST_F(OtherSdksTest, AppLovinPreloadsOnceInitialisedWithAKeyAndMessagesItsReceiver) {
    Engine engine;
    ComponentRegistry registry;
    registry.add<MessageReceiver>("MessageReceiver");
    sdks.attach(engine, registry);
    auto& receiver = engine.createObject("AdsSequence").addComponent<MessageReceiver>();
    ApplovinSdk& applovin = sdks.applovin();

    // Asked for before the key and initialise, this preload brings no ad even after a second; the
    // same call works once both are done.
    applovin.preloadInterstitial();
    step(1.0);
    EXPECT_FALSE(applovin.isInterstitialPreloaded()) << "not initialised yet";

    applovin.setSdkKey("applovin-key");
    applovin.initialise();
    applovin.setEventReceiver("AdsSequence");
    applovin.preloadInterstitial();
    step(1.0);
    ASSERT_TRUE(applovin.isInterstitialPreloaded());
    applovin.showInterstitial();
    EXPECT_EQ(topAd(), "applovin interstitial applovin-key");
    EXPECT_FALSE(applovin.isInterstitialPreloaded());
    sdks.screen().closeTop();
    step();
    EXPECT_THAT(receiver.heard, ElementsAre("loaded", "displayed", "clicked", "hidden"));
}

struct EndingCase {
    const char* ending;
    EngineAdsResult result;
    bool staysOnScreen;
};

// initialise alone starts the first load, and each show starts the next one. That is why the loop
// finds an ad ready again after its closing step of one second.
TEST_F(OtherSdksTest, TheEngineVendorsNetworkKeepsAnAdReadyAndReportsHowAShowEndedOnItsThread) {
    EngineAdsSdk& network = sdks.engineAds();
    EXPECT_FALSE(network.isReady());
    network.initialise("1234567", true);
    step(1.0);
    EXPECT_TRUE(network.isReady());
    EXPECT_TRUE(network.isReady("rewardedVideo"));

    for (const EndingCase& c : {EndingCase{"finished", EngineAdsResult::Finished, true},
                                EndingCase{"skipped", EngineAdsResult::Skipped, true},
                                EndingCase{"failed", EngineAdsResult::Failed, false}}) {
        SCOPED_TRACE(c.ending);
        trail.clear();
        use({{"sdk.engine-ads.ending", c.ending}});
        ASSERT_TRUE(network.isReady("rewardedVideo"));
        network.show("rewardedVideo", {[this](EngineAdsResult result) {
                         trail.add(std::to_string(static_cast<int>(result)));
                     }});
        EXPECT_FALSE(network.isReady()) << "the next one loads";
        // A failed show leaves nothing of this ad on screen. closeTop below is called all the
        // same, and the failure is still reported exactly once.
        EXPECT_EQ(topAd() == "engine-ads rewarded rewardedVideo", c.staysOnScreen);
        sdks.screen().closeTop();
        step(1.0);
        EXPECT_THAT(trail.names(), ElementsAre(std::to_string(static_cast<int>(c.result))));
        EXPECT_THAT(trail.onFrameThread(), ElementsAre(false));
    }

    trail.clear();
    // With fill off the ad loaded earlier still plays, but the load that follows it fails. The 2
    // expected in the trail is the number of Finished.
    use({{"sdk.engine-ads.fill", "false"}, {"sdk.engine-ads.ending", "finished"}});
    network.show("rewardedVideo",
                 {[this](EngineAdsResult result) { trail.add(std::to_string(static_cast<int>(result))); }});
    sdks.screen().closeTop();
    step(1.0);
    EXPECT_FALSE(network.isReady());
    EXPECT_THAT(trail.names(), ElementsAre("2")) << "the ad ready before still played";
    // Turning fill back on is enough: without another initialise or show, a retry within the next
    // two seconds brings an ad.
    use({{"sdk.engine-ads.fill", "true"}});
    step(2.0);
    EXPECT_TRUE(network.isReady()) << "it tries again after a failed load";
}

TEST_F(OtherSdksTest, TheEngineVendorsNetworkRecordsItsStartAndWhichPlacementsWereAskedAbout) {
    EngineAdsSdk& network = sdks.engineAds();
    network.initialise("1234567", false);
    network.initialise("7654321", true);
    EXPECT_FALSE(network.isReady("rewardedVideo"));
    network.show("rewardedVideo",
                 {[this](EngineAdsResult result) { trail.add(std::to_string(static_cast<int>(result))); }});
    step();
    EXPECT_THAT(trail.names(), ElementsAre("0")) << "nothing was ready: failed at once";
    EXPECT_FALSE(network.isReady());
    // The journal keeps calls that led to nothing too: the second initialise, the show with no ad
    // ready, and the question without a placement, written as (default).
    EXPECT_THAT(calls(), ElementsAre("engine-ads sdk initialise 1234567 test=false",
                                     "engine-ads sdk initialise 7654321 test=true",
                                     "engine-ads placement is-ready rewardedVideo",
                                     "engine-ads placement show rewardedVideo",
                                     "engine-ads placement is-ready (default)"));
}

} // namespace
} // namespace sky::test
