/*
 * Checks what the Facebook, engine vendor, AppLovin, Chartboost and Vungle adapters ask of their
 * SDKs, using the journal of SDK calls, the log and the ad on top of the screen. setUp hands the
 * controller identifiers by slot, and wait lets time pass so that loads and endings can arrive; a
 * show request made too early is answered as not shown. callMark and lineMark remember a position,
 * so a later expectation covers one step instead of the whole run.
 */
#include "ads/ChartboostInit.h"
#include "ads/Vungle_Ads.h"
#include "ads/adAvailable.h"
#include "tests/ads/AdapterFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sky::test {
namespace {

using ::testing::ElementsAre;

using OtherAdaptersTest = AdapterFixture;

constexpr const char* kTestPlacement = "VID_HD_16_9_46S_APP_INSTALL#YOUR_PLACEMENT_ID";

TEST_F(OtherAdaptersTest, TheAudienceNetworkUsesTheTestPlacementInTestModeForEveryNewAd) {
    for (const bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test mode" : "live");
        startController(testMode);
        // In test mode the identifier from slot 7 is replaced throughout: "123_456" must not
        // appear in any of the calls listed below.
        const std::string placement = testMode ? kTestPlacement : "123_456";
        // With fill off the load ends in the scripted error, so no ad is ready when the show
        // request comes. The request then disposes of the ad and makes, registers and loads
        // another, which is why those three calls appear twice with a dispose between them.
        use("sdk.audience.fill", "false");
        use("sdk.audience.error", "No fill for the placement");
        wait(0.125);
        setUp({{7, "123_456"}});
        wait(0.5);
        EXPECT_TRUE(log().contains("No fill for the placement")) << "the error text, unchanged";
        EXPECT_FALSE(fb().ShowInterstitial().isShown()) << "nothing has loaded yet: it starts over";
        EXPECT_EQ(fb().Unit_id, placement);
        const std::string made = "audience interstitial make " + placement;
        EXPECT_THAT(callsOf("audience"),
                    ElementsAre(made, "audience interstitial register " + placement + " AdsSequence",
                                "audience interstitial load " + placement,
                                "audience interstitial dispose " + placement, made,
                                "audience interstitial register " + placement + " AdsSequence",
                                "audience interstitial load " + placement));
        // The call list above is read without a mark, so the run must end here for the second mode
        // to begin with a journal of its own.
        runtime.stop();
    }
}

TEST_F(OtherAdaptersTest, OnceAnAudienceAdHasLoadedEveryShowRequestAnswersShownEvenRightAfterAnImpression) {
    startController();
    setUp({{7, "123_456"}});
    wait(0.5);
    ASSERT_TRUE(fb().isLoaded);
    std::size_t lines = lineMark();
    EXPECT_TRUE(fb().ShowInterstitial().isShown());
    EXPECT_EQ(topAd(), "audience interstitial 123_456");
    const std::size_t calls = callMark();
    wait(0.125); // the impression: the ad on screen is disposed of, the next one made and loaded
    // A show request logs "2" by itself; "show" follows only when an ad really appears. The second
    // request below logs "2" alone.
    EXPECT_THAT(linesSince(lines), ElementsAre("2", "show"));
    EXPECT_THAT(callsOf("audience", calls),
                ElementsAre("audience interstitial dispose 123_456", "audience interstitial make 123_456",
                            "audience interstitial register 123_456 AdsSequence",
                            "audience interstitial load 123_456"));

    lines = lineMark();
    closeAd();
    // The mark is taken after closing, so the list below holds just what the second request does:
    // one show call, with no dispose and no new load.
    const std::size_t afterClose = callMark();
    EXPECT_TRUE(fb().ShowInterstitial().isShown()) << "isLoaded stays true for the rest of the run";
    EXPECT_THAT(linesSince(lines), ElementsAre("2"));
    EXPECT_THAT(callsOf("audience", afterClose), ElementsAre("audience interstitial show 123_456"));
    EXPECT_EQ(topAd(), "none") << "the fresh ad had not loaded: the SDK showed nothing";
}

TEST_F(OtherAdaptersTest, TheEngineVendorsNetworkStartsInTestModeWithItsFlagAndLogsIt) {
    for (const bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test mode" : "live");
        startController(testMode);
        setUp({{5, "1234567"}});
        EXPECT_THAT(callsOf("engine-ads"),
                    ElementsAre(std::string("engine-ads sdk initialise 1234567 test=") +
                                (testMode ? "true" : "false")));
        EXPECT_EQ(log().count("EngineAds Test_Ads"), testMode ? 1 : 0);
        runtime.stop();
    }
}

TEST_F(OtherAdaptersTest, TheEngineVendorsReadinessFollowsTheLastRewardedPlacementAsked) {
    startController();
    (void)engineAds().Loadreward();
    EXPECT_EQ(adAvailable::EngineAdsRewardLoaded.get(), "Failed") << "not set up: nothing is ready";
    EXPECT_FALSE(engineAds().Show().isShown());
    setUp({{5, "1234567"}});
    const std::size_t calls = callMark();
    // This refused request still sets Zone, so the later Loadreward asks about "rewardedVideo"
    // too. That gives two identical is-ready calls, one from each method.
    EXPECT_FALSE(engineAds().ShowRewardedAd("rewardedVideo").isShown()) << "still loading";
    EXPECT_EQ(engineAds().Zone, "rewardedVideo");
    wait(0.5);
    (void)engineAds().Loadreward();
    EXPECT_EQ(adAvailable::EngineAdsRewardLoaded.get(), "Loaded");
    EXPECT_THAT(callsOf("engine-ads", calls), ElementsAre("engine-ads placement is-ready rewardedVideo",
                                                          "engine-ads placement is-ready rewardedVideo"));

    runtime.stop();
    // Zone does not survive into a new run, so readiness is asked for the default placement again.
    startController();
    (void)engineAds().Loadreward();
    EXPECT_THAT(callsOf("engine-ads"), ElementsAre("engine-ads placement is-ready (default)"))
        << "before any rewarded show request";
}

TEST_F(OtherAdaptersTest, OnlyAFinishedEngineVendorViewReachesTheController) {
    startController();
    std::atomic<int>& rewards = countRewards();
    setUp({{5, "1234567"}});
    ads().InspectorRewardAdsInit({"UNITYADSREWARDEDVIDEO"}, 3);
    // The reward counter is not reset between passes, so "finished" has to come last: the expected
    // totals are 0, 0 and then 1. runRewarded is true in all three, as it tells that an ad was
    // shown and not that a reward was earned.
    for (const char* ending : {"skipped", "failed", "finished"}) {
        SCOPED_TRACE(ending);
        use("sdk.engine-ads.ending", ending);
        wait(0.5);
        ads().ShowRewardedAds(3);
        EXPECT_TRUE(ads().runRewarded);
        closeAd();
        wait(0.125);
        EXPECT_EQ(rewards, std::string(ending) == "finished" ? 1 : 0);
    }
    EXPECT_EQ(engineAds().Zone, "rewardedVideo");

    // An interstitial uses the default placement, even though Zone still holds "rewardedVideo"
    // from the requests above.
    ads().InspectorInterstitialAdsInit({"UNITYADS"}, 0);
    wait(0.5);
    ads().ShowInterstitialAds(0);
    EXPECT_TRUE(ads().run);
    EXPECT_EQ(topAd(), "engine-ads interstitial (default)");
}

TEST_F(OtherAdaptersTest, AppLovinPreloadsOneInterstitialPerSetUpAndNoneAfterAShow) {
    startController();
    EXPECT_FALSE(applovin().ShowInterstitial().isShown());
    setUp({{4, "applovin-key"}});
    wait(0.5);
    EXPECT_TRUE(applovin().ShowInterstitial().isShown());
    EXPECT_EQ(topAd(), "applovin interstitial applovin-key");
    closeAd();
    // This is twice the wait that was enough for the preload after set-up, so the refusal below
    // means that no new preload was asked for. The journal confirms it with a single preload call.
    wait(1.0);
    EXPECT_FALSE(applovin().ShowInterstitial().isShown());
    EXPECT_THAT(callsOf("applovin"),
                ElementsAre("applovin interstitial is-preloaded", "applovin sdk set-key applovin-key",
                            "applovin sdk initialise", "applovin sdk set-receiver AdsSequence",
                            "applovin interstitial preload", "applovin interstitial is-preloaded",
                            "applovin interstitial show", "applovin interstitial is-preloaded"));
    EXPECT_TRUE(log().contains("AppLovin: nothing on 'AdsSequence' receives 'hidden'"));
}

TEST_F(OtherAdaptersTest, ChartboostAndVungleDoNothingWhateverTheyAreGiven) {
    // The settings have to be in place before the controller starts. The checks at the end find
    // these values in the Vungle adapter's fields, not the "vungle-app" and "vungle-placement"
    // handed over through the identifier slots.
    runtime->settings().set("vungle.app-id", "5c0f2b1e9a4d7c3b8e6f1a2d");
    runtime->settings().set("vungle.placement-1", "DEFAULT1-2345678");
    runtime->settings().set("vungle.placement-2", "DEFAULT2-3456789");
    startController();
    const std::size_t calls = callMark();
    const std::size_t lines = lineMark();
    // Empty, ordinary and odd texts all get the same answers: Chartboost reports no failure and
    // Vungle reports nothing shown.
    for (const auto& [id, other] :
         {std::pair{"", ""}, std::pair{"app", "signature"}, std::pair{"\n", "#;"}}) {
        EXPECT_FALSE(ads().CBinit->cbInit(id, other).failed());
        EXPECT_FALSE(ads().vungle_init->init(id, other).isShown());
    }
    setUp({{11, "cb-app"}, {12, "cb-signature"}, {13, "vungle-app"}, {14, "vungle-placement"}});
    EXPECT_THAT(linesSince(lines), ElementsAre("vungle-placement")) << "the controller's own line only";
    EXPECT_EQ(sdks().journal().size(), calls) << "no SDK was called";
    // A cast to a reference throws std::bad_cast if the adapter is of another type, so the field
    // checks cannot run on the wrong object.
    const auto& vungle = dynamic_cast<const Vungle_Ads&>(*ads().vungle_init);
    EXPECT_EQ(vungle.appID, "5c0f2b1e9a4d7c3b8e6f1a2d");
    EXPECT_EQ(vungle.placementID1, "DEFAULT1-2345678");
    EXPECT_EQ(vungle.placementID2, "DEFAULT2-3456789");
    EXPECT_EQ(vungle.placementID, "");
    EXPECT_FALSE(vungle.adInited);
}

} // namespace
} // namespace sky::test
