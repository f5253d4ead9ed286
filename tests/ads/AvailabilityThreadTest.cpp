// Run under ThreadSanitizer by `make test-tsan`: the SDKs write the availability texts and
// raise the rewarded completion from their own threads while the frame thread goes on.
#include "ads/adAvailable.h"
#include "tests/ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace sky::test {
namespace {

using AvailabilityThreadTest = AdsFixture;

// LoadRewarded runs in the same loop as the two get calls, so the controller's own use of the
// texts overlaps the writes as well.
TEST_F(AvailabilityThreadTest, TheFrameThreadReadsWholeTextsWhileAnSdkThreadWritesThem) {
    startMenu();
    std::atomic<bool> stop{false};
    std::thread sdk([&stop] {
        const char* admobTexts[] = {"called", "Loaded", "Failed"};
        for (int n = 0; !stop; ++n) {
            adAvailable::AdmobRewardLoaded.set(admobTexts[n % 3]);
            adAvailable::EngineAdsRewardLoaded.set(n % 2 ? "Loaded" : "Failed");
        }
    });
    for (int frame = 0; frame < 300; ++frame) {
        ads().LoadRewarded();
        const std::string admob = adAvailable::AdmobRewardLoaded.get();
        const std::string engineVendor = adAvailable::EngineAdsRewardLoaded.get();
        EXPECT_TRUE(admob == "called" || admob == "Loaded" || admob == "Failed") << admob;
        EXPECT_TRUE(engineVendor == "Loaded" || engineVendor == "Failed") << engineVendor;
    }
    stop = true;
    // The writer has to end before the texts are set by hand; a late write could replace "Failed"
    // and make the last expectation depend on timing.
    sdk.join();
    adAvailable::AdmobRewardLoaded.set("Failed");
    adAvailable::EngineAdsRewardLoaded.set("Loaded");
    script().calls.clear();
    ads().LoadRewarded();
    EXPECT_EQ(script().calls, std::vector<std::string>{"admobrewarded.Loadreward()"});
}

TEST_F(AvailabilityThreadTest, TheCompletionIsRaisedOnAnSdkThreadWhileHandlersComeAndGo) {
    AdsSequence& controller = startMenu();
    SharedEvent& completed = AdsSequence::onRewardedVideoAdCompletedEvent;
    std::atomic<bool> stop{false};
    std::thread sdk([&] {
        while (!stop)
            controller.onRewardedVideoAdCompleted();
    });
    std::atomic<int> rewards{0};
    // Every pass removes its handler through the token add returned, so the handler list keeps
    // changing while the other thread raises the event. Whether a handler runs in that short gap
    // is left to chance and not checked.
    for (int n = 0; n < 300; ++n)
        completed.remove(completed.add([&rewards] { ++rewards; }));
    // The loop may already have raised the counter, so only growth past this value counts for the
    // handler that stays.
    const int before = rewards;
    const auto kept = completed.add([&rewards] { ++rewards; });
    // The deadline turns a handler that is not called into a failed expectation instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rewards == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    stop = true;
    sdk.join();
    // The handler holds a reference to a local counter while the event is static, so it must be
    // gone before the test returns.
    completed.remove(kept);
    EXPECT_GT(rewards, before) << "the handler registered on the frame thread ran on the SDK's";
    EXPECT_EQ(completed.handlerCount(), 0u);
}

} // namespace
} // namespace sky::test
