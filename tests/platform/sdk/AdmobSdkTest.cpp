#include "tests/platform/sdk/SdkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sky::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AdmobSdkTest = SdkFixture;

// The extras appear in the recorded call as key=value after the child-directed flag; an empty
// request is recorded as no-options.
const AdmobRequest kRequest{.childDirected = false, .extras = {{"color_bg", "9B30FF"}}};

// Returns the ad it was given so that making and listening fit in one expression. The handlers
// refer to the trail, which must outlive the ad.
std::shared_ptr<AdmobInterstitial> noted(std::shared_ptr<AdmobInterstitial> ad, EventTrail& trail) {
    ad->loaded.add(trail.note("loaded"));
    // Notes the message as well as the name, so a test can tell one failure from another.
    ad->failedToLoad.add([&trail](AdmobInterstitial&, const AdmobEventArgs& args) {
        trail.add("failedToLoad: " + args.message);
    });
    ad->opening.add(trail.note("opening"));
    ad->closed.add(trail.note("closed"));
    ad->leftApplication.add(trail.note("leftApplication"));
    return ad;
}

// Call it once for a video object: handlers are added, not replaced, and a second call would note
// every event twice.
void noteAll(AdmobRewardedVideo& video, EventTrail& trail) {
    video.loaded.add(trail.note("loaded"));
    video.failedToLoad.add(trail.note("failedToLoad"));
    video.opening.add(trail.note("opening"));
    video.rewarded.add([&trail](AdmobRewardedVideo&, const AdmobEventArgs& args) {
        trail.add("rewarded " + args.rewardType);
    });
    video.closed.add(trail.note("closed"));
    video.leftApplication.add(trail.note("leftApplication"));
}

TEST_F(AdmobSdkTest, AnInterstitialLoadsShowsAndClosesWithItsEventsFromAdmobsOwnThread) {
    use({{"sdk.admob.load-seconds", "0.5"}});
    auto ad = noted(sdks.admob().makeInterstitial("ca-app-pub-1/2"), trail);
    ad->load(kRequest);
    // Two quarter-second steps make up the 0.5 set above, so the ad is not ready after the first
    // and is ready after the second.
    step(0.25);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_THAT(trail.names(), IsEmpty());
    step(0.25);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_THAT(trail.names(), ElementsAre("loaded"));

    ad->show();
    EXPECT_EQ(topAd(), "admob interstitial ca-app-pub-1/2");
    EXPECT_FALSE(ad->isLoaded()) << "a shown ad is used up";
    step();
    EXPECT_TRUE(sdks.screen().closeTop());
    step();
    EXPECT_EQ(topAd(), "none");
    EXPECT_THAT(trail.names(), ElementsAre("loaded", "opening", "leftApplication", "closed"));
    // Each also passes on an empty list, so it is the event list checked above that shows there
    // was something to test.
    EXPECT_THAT(trail.onFrameThread(), Each(false));
    // Asking is recorded too: the three is-loaded entries are the three isLoaded checks in this
    // test.
    EXPECT_THAT(calls(),
                ElementsAre("admob interstitial make ca-app-pub-1/2",
                            "admob interstitial load ca-app-pub-1/2 child-directed=false color_bg=9B30FF",
                            "admob interstitial is-loaded ca-app-pub-1/2",
                            "admob interstitial is-loaded ca-app-pub-1/2",
                            "admob interstitial show ca-app-pub-1/2",
                            "admob interstitial is-loaded ca-app-pub-1/2"));
}

TEST_F(AdmobSdkTest, LoadsFailAsTheSettingsSayAndWithoutAUnit) {
    struct Case {
        const char* unit;
        const char* fill;
        const char* expected;
    };
    // No ad to give reports the configured text; a missing unit fails with its own message even
    // though ads are available; the last case loads.
    for (const Case& c : {Case{"ca-app-pub-1/2", "false", "failedToLoad: No inventory"},
                          Case{"", "true", "failedToLoad: Invalid request: no ad unit identifier"},
                          Case{"ca-app-pub-1/2", "true", "loaded"}}) {
        SCOPED_TRACE(c.expected);
        trail.clear();
        use({{"sdk.admob.fill", c.fill}, {"sdk.admob.error", "No inventory"}});
        auto ad = noted(sdks.admob().makeInterstitial(c.unit), trail);
        ad->load(kRequest);
        step(1.0);
        EXPECT_THAT(trail.names(), ElementsAre(c.expected));
        // Showing after a failed load must leave the screen empty, so the next line expects an ad
        // exactly when the load succeeded.
        ad->show();
        EXPECT_EQ(topAd() != "none", std::string(c.expected) == "loaded");
        // Clears the screen, or the next case would find this ad on top.
        sdks.screen().closeTop();
    }
}

TEST_F(AdmobSdkTest, ANewLoadSupersedesTheOneUnderWayAndShowingNothingLoadedDoesNothing) {
    auto ad = noted(sdks.admob().makeInterstitial("ca-app-pub-1/2"), trail);
    // Nothing is loaded yet. The call must not be remembered either, as the empty screen at the
    // end shows.
    ad->show();
    ad->load(kRequest);
    step(0.5);
    ad->load(kRequest);
    step(0.5);
    // A full second after the first load, long enough for it to finish, but just half a second
    // after the second, which replaced it. Another half second brings the single "loaded".
    EXPECT_FALSE(ad->isLoaded());
    step(0.5);
    EXPECT_THAT(trail.names(), ElementsAre("loaded"));
    EXPECT_EQ(topAd(), "none");
}

TEST_F(AdmobSdkTest, HowARewardedVideoEndsDecidesItsEvents) {
    struct Case {
        const char* ending;
        const char* engagement;
        std::vector<std::string> events;
        // Whether the ad is on top right after show; a video that fails to play is gone by then.
        bool staysOnScreen;
    };
    // Finishing earns the reward and skipping does not. A failed video still reports opening and
    // closed. Engagement adds leftApplication before closed, whatever the ending.
    const std::vector<Case> cases = {
        {"finished", "true", {"loaded", "opening", "rewarded coins", "leftApplication", "closed"}, true},
        {"finished", "false", {"loaded", "opening", "rewarded coins", "closed"}, true},
        {"skipped", "false", {"loaded", "opening", "closed"}, true},
        {"failed", "true", {"loaded", "opening", "leftApplication", "closed"}, false},
    };
    AdmobRewardedVideo& video = sdks.admob().rewardedVideo();
    EXPECT_EQ(&video, &sdks.admob().rewardedVideo()) << "one shared object";
    // Outside the loop because the video is one shared object that keeps its handlers from case to
    // case.
    noteAll(video, trail);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ending) + ", engagement " + c.engagement);
        trail.clear();
        use({{"sdk.admob.ending", c.ending}, {"sdk.admob.engagement", c.engagement}});
        // Loaded anew in each case, because showing uses the ad up.
        video.load(kRequest, "ca-app-pub-1/3");
        step(1.0);
        video.show();
        EXPECT_EQ(topAd() == "admob rewarded ca-app-pub-1/3", c.staysOnScreen);
        sdks.screen().closeTop();
        step();
        EXPECT_EQ(trail.names(), c.events);
    }
}

TEST_F(AdmobSdkTest, ABannerShowsOnceLoadedUntilItIsHiddenOrDestroyed) {
    auto custom = sdks.admob().makeBanner("ca-app-pub-1/4", BannerSize{250, 50}, 30, 250);
    auto top = sdks.admob().makeBanner("ca-app-pub-1/5", BannerSize::smartBanner(), BannerPlace::Top);
    custom->load(AdmobRequest{});
    top->load(AdmobRequest{});
    EXPECT_FALSE(custom->isVisible());
    step(1.0);
    // An ASSERT, because front and back below need a banner to be there.
    ASSERT_EQ(sdks.screen().banners().size(), 2u);
    const AdOnScreen& shown = sdks.screen().banners().front();
    EXPECT_EQ(shown.text(), "admob banner ca-app-pub-1/4");
    EXPECT_EQ(shown.x, 30);
    EXPECT_EQ(shown.y, 250);
    EXPECT_EQ(sdks.screen().banners().back().place, BannerPlace::Top);
    EXPECT_EQ(topAd(), "none") << "banners are not full-screen ads";

    custom->hide();
    custom->destroy();
    // A second destroy and a load after it are harmless and still recorded, but the banner does
    // not come back; the other banner is not touched.
    custom->destroy();
    custom->load(AdmobRequest{});
    step(1.0);
    EXPECT_FALSE(custom->isVisible());
    EXPECT_TRUE(top->isVisible());
    EXPECT_THAT(calls(), ElementsAre("admob banner load ca-app-pub-1/4 no-options 250x50 at 30,250",
                                     "admob banner load ca-app-pub-1/5 no-options smart top",
                                     "admob banner hide ca-app-pub-1/4 250x50 at 30,250",
                                     "admob banner destroy ca-app-pub-1/4 250x50 at 30,250",
                                     "admob banner destroy ca-app-pub-1/4 250x50 at 30,250",
                                     "admob banner load ca-app-pub-1/4 no-options 250x50 at 30,250"));

    // Without an ad to fill it, a banner that was asked to load stays invisible.
    use({{"sdk.admob.fill", "false"}});
    auto unfilled = sdks.admob().makeBanner("ca-app-pub-1/6", BannerSize{250, 50}, 0, 0);
    unfilled->load(AdmobRequest{});
    step(1.0);
    EXPECT_FALSE(unfilled->isVisible());
}

// Run under ThreadSanitizer: handlers on AdMob's thread reload while the frame thread asks,
// shows and closes.
TEST_F(AdmobSdkTest, HandlersMayLoadFromAdmobsThreadWhileTheFrameThreadGoesOn) {
    use({{"sdk.admob.load-seconds", "0.1"}});
    auto ad = noted(sdks.admob().makeInterstitial("ca-app-pub-1/2"), trail);
    // Added after the handler that notes "closed", and loads again from AdMob's thread, so closing
    // one ad starts the next without help from the frame loop.
    ad->closed.add([](AdmobInterstitial& sender, const AdmobEventArgs&) { sender.load(kRequest); });
    ad->load(kRequest);
    int shows = 0;
    // 200 frames of 0.05 seconds are 10 seconds; at 0.1 seconds a load, that leaves room for far
    // more than the 10 shows demanded below.
    for (int frame = 0; frame < 200; ++frame) {
        sdks.advance(0.05);
        if (ad->isLoaded()) {
            ad->show();
            ++shows;
        }
        sdks.screen().closeTop();
        sdks.settle();
    }
    // Guards the comparison below: without reloads there would be a single show, and equal counts
    // would prove little.
    ASSERT_GT(shows, 10);
    const auto names = trail.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "closed"), shows);
}

} // namespace
} // namespace sky::test
