#include "ads/adAvailable.h"
#include "tests/ads/AdapterFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sky::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

using AdmobAdaptersTest = AdapterFixture;

// The unit ids expected in the journal where test mode replaces the configured ones.
constexpr const char* kSampleInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kSampleRewarded = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kSampleBanner = "ca-app-pub-3940256099942544/6300978111";
// The tail of the journal text of interstitial and rewarded loads; banner loads read "no-options"
// instead.
const std::string kOptions = " child-directed=false color_bg=9B30FF";

// The calls are the whole journal of the case in order, so an extra, missing or swapped call fails
// it.
struct TestModeCase {
    bool testMode;
    std::vector<std::string> calls;
};

// Each request of a set-up, a reload check, both banners, a rewarded show, its reload on opening
// and a show request that finds nothing loaded.
TEST_F(AdmobAdaptersTest, TestModeSwapsInTheSampleUnitsOnlyWhereTheRequestsSaySo) {
    const std::string I = "ca-app-pub-1/10", R = "ca-app-pub-1/11", B = "ca-app-pub-1/12";
    // Live gives 12 calls and test mode 11, because there Loadreward loads the sample video
    // without asking is-loaded first. Test mode also keeps the configured unit in three places:
    // the rewarded load of the set-up, the smart banner, and the reload when the video opens. The
    // show after that reload therefore asks about R again, not the sample.
    const std::vector<TestModeCase> cases = {
        {false,
         {"admob interstitial make " + I, "admob interstitial load " + I + kOptions,
          "admob rewarded load " + R + kOptions, "admob banner load " + B + " no-options 250x50 at 30,250",
          "admob banner load " + B + " no-options smart top", "admob rewarded is-loaded " + R,
          "admob rewarded load " + R + kOptions, "admob rewarded is-loaded " + R, "admob rewarded show " + R,
          "admob rewarded load " + R + kOptions, "admob rewarded is-loaded " + R,
          "admob rewarded load " + R + kOptions}},
        {true,
         {std::string("admob interstitial make ") + kSampleInterstitial,
          "admob interstitial load " + std::string(kSampleInterstitial) + kOptions,
          "admob rewarded load " + R + kOptions,
          "admob banner load " + std::string(kSampleBanner) + " no-options 250x50 at 30,250",
          "admob banner load " + B + " no-options smart top",
          "admob rewarded load " + std::string(kSampleRewarded) + kOptions,
          "admob rewarded is-loaded " + std::string(kSampleRewarded),
          "admob rewarded show " + std::string(kSampleRewarded), "admob rewarded load " + R + kOptions,
          "admob rewarded is-loaded " + R, "admob rewarded load " + R + kOptions}},
    };
    for (const TestModeCase& c : cases) {
        SCOPED_TRACE(c.testMode ? "test mode" : "live");
        startController(c.testMode);
        // Taken after the start, so that the list begins with the set-up's own calls.
        const std::size_t calls = callMark();
        setUp({{0, I}, {1, R}, {2, B}});
        ads().ShowBannerAds(0);
        ads().ShowBannerAds(1);
        (void)admobrewarded().Loadreward();
        // Four frames: the video requested by Loadreward has loaded before the show.
        wait(0.5);
        EXPECT_TRUE(admobrewarded().ShowAdmob().isShown());
        wait(0.125); // it opens: the next video loads at once
        EXPECT_FALSE(admobrewarded().ShowAdmob().isShown()) << "the next one has not loaded yet";
        EXPECT_THAT(callsOf("admob", calls), ElementsAreArray(c.calls));
        for (const char* line :
             {"Admob interstial Test_Ads", "Admob banner Test_Ads", "Admob Rewarded Test_Ads"})
            EXPECT_EQ(log().count(line), c.testMode ? 1 : 0) << line;
        // Ends this run, since the next case starts the controller again in the other scene.
        runtime.stop();
    }
}

// Follows the availability text through one load: "Failed" until the video arrives, "Loaded" after
// it, and "called" once Loadreward has run, although that call only asked is-loaded and requested
// nothing.
TEST_F(AdmobAdaptersTest, LoadrewardWithAVideoLoadedRequestsNothingAndStillSaysCalled) {
    startController();
    setUp({{1, "ca-app-pub-1/11"}});
    EXPECT_EQ(adAvailable::AdmobRewardLoaded.get(), "Failed");
    wait(0.5);
    EXPECT_EQ(adAvailable::AdmobRewardLoaded.get(), "Loaded");
    EXPECT_TRUE(log().contains("HandlerewardedLoaded event received"));
    const std::size_t calls = callMark();
    EXPECT_FALSE(admobrewarded().Loadreward().failed());
    EXPECT_THAT(callsOf("admob", calls), ElementsAre("admob rewarded is-loaded ca-app-pub-1/11"));
    EXPECT_EQ(adAvailable::AdmobRewardLoaded.get(), "called");
}

TEST_F(AdmobAdaptersTest, AShownInterstitialIsReloadedOnlyWhenItCloses) {
    startController();
    setUp({{0, "ca-app-pub-1/10"}});
    wait(0.5);
    EXPECT_TRUE(log().contains("HandleInterstitialLoaded event received"));
    std::size_t calls = callMark();
    std::size_t lines = lineMark();
    EXPECT_TRUE(admob().ShowAdmob().isShown());
    // Eight frames with the ad on screen, four times the load time, so a reload at the opening
    // would show up in the journal.
    wait(1.0);
    EXPECT_EQ(topAd(), "admob interstitial ca-app-pub-1/10");
    EXPECT_THAT(callsOf("admob", calls), ElementsAre("admob interstitial is-loaded ca-app-pub-1/10",
                                                     "admob interstitial show ca-app-pub-1/10"));
    EXPECT_THAT(linesSince(lines), ElementsAre("HandleInterstitialOpened event received"));

    // Both marks are renewed, so the checks below see only what the closing caused.
    calls = callMark();
    lines = lineMark();
    closeAd();
    // One frame is enough for the closing events and the new request, but not for the load, so the
    // show below still finds nothing.
    wait(0.125);
    EXPECT_THAT(linesSince(lines), ElementsAre("HandleInterstitialLeftApplication event received",
                                               "HandleInterstitialClosed event received"));
    EXPECT_THAT(callsOf("admob", calls), ElementsAre("admob interstitial load ca-app-pub-1/10" + kOptions));
    EXPECT_FALSE(admob().ShowAdmob().isShown()) << "still loading: it loads again and answers nothing shown";
    wait(0.5);
    EXPECT_TRUE(admob().interstitial->isLoaded());
}

TEST_F(AdmobAdaptersTest, AFailedInterstitialLoadIsLoggedAndNotRetriedByItself) {
    startController();
    use("sdk.admob.fill", "false");
    use("sdk.admob.error", "No fill for this unit");
    // Settings apply from the next frame on; without this frame the set-up could still load with
    // the old ones.
    wait(0.125);
    setUp({{0, "ca-app-pub-1/10"}});
    wait(2.0);
    EXPECT_TRUE(
        log().contains("HandleInterstitialFailedToLoad event received with message: No fill for this unit"));
    // callsOf compares by prefix, so a longer text than the network name narrows the count to
    // interstitial loads. Sixteen frames have passed, and the set-up's request is still the only
    // one.
    EXPECT_EQ(callsOf("admob interstitial load").size(), 1u);
}

TEST_F(AdmobAdaptersTest, ARewardedVideoReloadsAsItOpensAndOnlyAWatchedOneEarnsItsRewardOnce) {
    startController();
    std::atomic<int>& rewards = countRewards();
    // The same number 3 goes to ShowRewardedAds below, which is how the show reaches this
    // one-network list.
    ads().InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
    setUp({{1, "ca-app-pub-1/11"}});
    setUp({{1, "ca-app-pub-1/11"}}); // a second configuration of the same run
    wait(0.5);
    EXPECT_EQ(log().count("HandlerewardedLoaded event received"), 1)
        << "each event reaches each handler once";

    std::size_t calls = callMark();
    ads().ShowRewardedAds(3);
    EXPECT_TRUE(ads().runRewarded);
    wait(0.125);
    EXPECT_THAT(callsOf("admob rewarded load", calls),
                ElementsAre("admob rewarded load ca-app-pub-1/11" + kOptions))
        << "one reload, at the opening, while the video is still on screen";
    EXPECT_EQ(topAd(), "admob rewarded ca-app-pub-1/11");
    closeAd();
    // Long enough for the completion to arrive and for the reload begun at the opening to finish,
    // which the "Loaded" check needs.
    wait(0.5);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(adAvailable::AdmobRewardLoaded.get(), "Loaded");

    // From here a video ends before its reward: the closing is still logged, but the count has to
    // stay at 1.
    use("sdk.admob.ending", "skipped");
    wait(0.125);
    const std::size_t lines = lineMark();
    ads().ShowRewardedAds(3);
    wait(0.125);
    closeAd();
    wait(0.125);
    EXPECT_EQ(rewards, 1) << "closed before the reward: no completion";
    EXPECT_THAT(linesSince(lines), Contains("HandlerewardedClosed event received"));

    // With nothing to fill it, the load that follows this show fails and takes the text from
    // "Loaded" back to "Failed".
    use("sdk.admob.fill", "false");
    wait(0.125);
    ads().ShowRewardedAds(3);
    wait(0.5);
    EXPECT_EQ(adAvailable::AdmobRewardLoaded.get(), "Failed");
    EXPECT_TRUE(log().contains("HandlerewardedFailedToLoad event received with message: No fill"));
}

// Two custom banners and one smart banner make three views. The adapter takes down the later
// custom one and the smart one, which leaves one on screen.
TEST_F(AdmobAdaptersTest, TwoCustomBannersLeaveTheFirstUpAndDestroyingTwiceTakesTheSameViewsDownAgain) {
    startController();
    setUp({{2, "ca-app-pub-1/12"}});
    ads().ShowBannerAds(0);
    ads().ShowBannerAds(0);
    ads().ShowBannerAds(1);
    wait(0.5);
    EXPECT_EQ(sdks().screen().banners().size(), 3u);

    const std::size_t calls = callMark();
    const std::size_t lines = lineMark();
    ads().DestroyBannerAds();
    ads().DestroyBannerAds();
    ASSERT_EQ(sdks().screen().banners().size(), 1u)
        << "the first custom banner is out of the adapter's reach";
    // x = 30 identifies the survivor as a custom banner, placed at 30,250, and not the smart one
    // at the top.
    EXPECT_EQ(sdks().screen().banners().front().x, 30);
    EXPECT_THAT(linesSince(lines), ElementsAre("destroyed", "destroyed"));
    const std::vector<std::string> takeDown = {"admob banner hide ca-app-pub-1/12 250x50 at 30,250",
                                               "admob banner destroy ca-app-pub-1/12 250x50 at 30,250",
                                               "admob banner hide ca-app-pub-1/12 smart top",
                                               "admob banner destroy ca-app-pub-1/12 smart top"};
    // The second call repeats the same four calls, so eight are expected. They are copied from
    // takeDown because inserting a vector's own range into itself is not allowed.
    std::vector<std::string> twice = takeDown;
    twice.insert(twice.end(), takeDown.begin(), takeDown.end());
    EXPECT_THAT(callsOf("admob", calls), ElementsAreArray(twice));
}

TEST_F(AdmobAdaptersTest, BeforeTheirSetUpTheShowsAndTheReloadCheckFailAndDestroyOnlyLogs) {
    startController();
    // UNITYADS stands second in the list so that the test can tell whether a failure of AdMob
    // passes the request on to it.
    ads().InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL", "UNITYADS"}, 0);
    const std::size_t calls = callMark();
    const AdAnswer interstitial = admob().ShowAdmob();
    const AdAnswer rewarded = admobrewarded().ShowAdmob();
    const AdAnswer reload = admobrewarded().Loadreward();
    EXPECT_TRUE(interstitial.failed());
    EXPECT_TRUE(rewarded.failed());
    EXPECT_TRUE(reload.failed());
    EXPECT_EQ(adAvailable::AdmobRewardLoaded.get(), "Failed") << "it failed before it changed the text";
    ads().ShowInterstitialAds(0);
    EXPECT_THAT(callsOf("engine-ads", calls), IsEmpty()) << "the failure ended the request";
    const std::size_t lines = lineMark();
    ads().DestroyBannerAds();
    EXPECT_THAT(linesSince(lines), ElementsAre("destroyed"));
    // Uses the mark from the start of the test, so it covers the shows, the reload check and the
    // banner call together.
    EXPECT_THAT(callsOf("admob", calls), IsEmpty());
}

// Run under ThreadSanitizer: AdMob's thread logs, sets the availability text, reloads and
// raises the completion while the frame thread checks, shows and closes.
TEST_F(AdmobAdaptersTest, RewardedEventsOnAdmobsThreadRaceNothingOfTheFrameThread) {
    startController();
    // Loads take no time and ads close by themselves after one frame, which packs many load, show
    // and close rounds into the 120 frames.
    use("sdk.admob.load-seconds", "0");
    use("sdk.close-after", "0.125");
    std::atomic<int>& rewards = countRewards();
    ads().InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
    setUp({{1, "ca-app-pub-1/11"}});
    int shown = 0;
    for (int frame = 0; frame < 120; ++frame) {
        ads().LoadRewarded();
        // Shows only with a video loaded and the screen free, so that each show counted can earn
        // its own reward.
        if (adAvailable::AdmobRewardLoaded.get() == "Loaded" && !sdks().screen().top()) {
            ads().ShowRewardedAds(3);
            shown += ads().runRewarded;
        }
        runtime.frames(1);
    }
    // Gives the last ad time to close and its completion time to arrive before the counts are
    // compared.
    runtime.frames(2);
    // Without this lower bound, a run that showed nothing would pass the next check with 0 equal
    // to 0.
    EXPECT_GT(shown, 10);
    EXPECT_EQ(rewards, shown);
    EXPECT_THAT(linesSince(0), Not(Contains(::testing::HasSubstr("failed"))));
}

} // namespace
} // namespace sky::test
