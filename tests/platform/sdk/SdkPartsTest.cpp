/*
 * Checks timing rules: a revoked guard, timers on a clock of their own, a callback thread that can
 * be waited for, and settings that steer how ads load and close. The guard and thread tests sleep
 * briefly so that a revoke or settle that did not wait would be caught rather than pass by luck.
 * The timers need no real time, since their clock moves only when a test advances it.
 */
#include "platform/sdk/CallbackGuard.h"
#include "platform/sdk/CallbackThread.h"
#include "platform/sdk/SdkTimers.h"
#include "tests/platform/sdk/SdkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace sky::test {
namespace {

using ::testing::ElementsAre;

TEST(CallbackGuardTest, RevokingWaitsForARunningHandlerAndSilencesTheRest) {
    CallbackGuard guard;
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    int calls = 0;
    auto handler = guard.wrap([&] {
        ++calls;
        entered = true;
        // Holds the handler open while the main thread revokes; finished is set only after the
        // sleep, so a revoke that did not wait would find it false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    std::thread sdk([handler] { handler(); });
    // Revoking before the handler has begun would leave nothing running to wait for.
    while (!entered)
        std::this_thread::yield();
    guard.revoke();
    EXPECT_TRUE(finished) << "revoke returned while the handler was still running";
    sdk.join();
    // The wrapped handler may still be called after the revoke; it then does nothing, so calls
    // stays 1.
    handler();
    EXPECT_EQ(calls, 1);
}

// The second step covers 0.4 to 1.0: a runs at 0.5 and sets a-next for 0.5 + 0.0, still ahead of b
// and c at 1.0. Those two are due together and run in the order they were set.
TEST(SdkTimersTest, ActionsRunWhenDueEarliestFirstAndActionsSetMeanwhileCountFromTheirTime) {
    SdkTimers timers;
    std::vector<std::string> ran;
    timers.after(1.0, [&] { ran.push_back("b"); });
    timers.after(0.5, [&] {
        ran.push_back("a");
        timers.after(0.0, [&] { ran.push_back("a-next"); });
    });
    timers.after(1.0, [&] { ran.push_back("c"); });
    timers.advance(0.4);
    EXPECT_TRUE(ran.empty());
    timers.advance(0.6);
    EXPECT_THAT(ran, ElementsAre("a", "a-next", "b", "c"));
}

// Delays count from the clock at the time they are set: after 0.25, a delay of 0.5 falls due at
// 0.75 and one of 0.75 at 1.0. These fractions are exact in binary, so the due times are met
// without rounding.
TEST(SdkTimersTest, AnActionDueExactlyAtTheStepsEndRunsInThatStepAndLaterOnesWait) {
    SdkTimers timers;
    std::vector<std::string> ran;
    timers.advance(0.25); // nothing set: only the clock moves
    timers.after(0.5, [&] { ran.push_back("at 0.75"); });
    timers.after(0.75, [&] { ran.push_back("at 1.0"); });
    timers.advance(0.5);
    EXPECT_THAT(ran, ElementsAre("at 0.75"));
    timers.advance(0.0);
    EXPECT_THAT(ran, ElementsAre("at 0.75"));
    timers.advance(0.25);
    EXPECT_THAT(ran, ElementsAre("at 0.75", "at 1.0"));

    timers.after(0.0, [&] { ran.push_back("dropped"); });
    // Drops what is still waiting but leaves the timers usable, as the action set next shows.
    timers.clear();
    timers.after(0.1, [&] { ran.push_back("after the clear"); });
    timers.advance(0.1);
    EXPECT_THAT(ran, ElementsAre("at 0.75", "at 1.0", "after the clear"));
}

TEST(CallbackThreadTest, SettlingWaitsForTasksAndTheTasksTheyPostAndThenReturnsAtOnce) {
    CallbackThread thread;
    thread.settle();              // nothing was posted
    std::vector<std::string> ran; // written on the thread, read here once settled
    thread.post([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ran.push_back("first");
        // Posted by a task that is already running, so settle cannot stop at the tasks it found
        // when it was called.
        thread.post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ran.push_back("posted by the first");
        });
    });
    thread.settle();
    EXPECT_THAT(ran, ElementsAre("first", "posted by the first"));
    // An exception ends its own task, not the thread: the task behind it still runs.
    thread.post([&] { throw std::runtime_error("broken callback"); });
    thread.post([&] { ran.push_back("after the failure"); });
    thread.settle();
    EXPECT_THAT(ran, ElementsAre("first", "posted by the first", "after the failure"));
    thread.settle();
}

using AdSdksTest = SdkFixture;

TEST_F(AdSdksTest, UnreadableBehaviourSettingsKeepTheirDefaultsAndAreReportedOnce) {
    use({{"sdk.admob.load-seconds", "soon"}, {"sdk.admob.ending", "maybe"}, {"sdk.close-after", "-1"}});
    // use has already stepped once; this second step would raise the counts below to 2 if the
    // reports came every frame.
    step();
    EXPECT_EQ(
        log().count("Ad SDKs: setting sdk.admob.load-seconds = \"soon\" is not a number of seconds; its "
                    "default applies"),
        1);
    EXPECT_EQ(log().count("Ad SDKs: setting sdk.admob.ending = \"maybe\" is not finished, skipped or failed; "
                          "its default applies"),
              1);
    EXPECT_EQ(log().count("Ad SDKs: setting sdk.close-after = \"-1\" is not a number of seconds; its default "
                          "applies"),
              1);
    EXPECT_EQ(sdks.admob().network().behaviour(), AdBehaviour{});
}

TEST_F(AdSdksTest, FullScreenAdsCloseByThemselvesAfterTheSettingsTimeButBannersStay) {
    use({{"sdk.close-after", "2"}, {"sdk.admob.load-seconds", "0"}});
    auto ad = sdks.admob().makeInterstitial("ca-app-pub-1/2");
    auto banner = sdks.admob().makeBanner("ca-app-pub-1/4", BannerSize{250, 50}, 30, 250);
    ad->load(AdmobRequest{});
    banner->load(AdmobRequest{});
    step();
    ad->show();
    // The time counts from the show: 1.5 leaves the ad up, and another 0.5 makes the 2 seconds
    // that close it.
    step(1.5);
    EXPECT_EQ(topAd(), "admob interstitial ca-app-pub-1/2");
    step(0.5);
    EXPECT_EQ(topAd(), "none");
    EXPECT_TRUE(banner->isVisible());

    use({{"sdk.close-after", "0"}});
    ad->load(AdmobRequest{});
    step();
    ad->show();
    step(60.0);
    EXPECT_EQ(topAd(), "admob interstitial ca-app-pub-1/2") << "0: only the player closes it";
}

} // namespace
} // namespace sky::test
