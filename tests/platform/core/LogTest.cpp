/*
 * Checks the log's line limit and its handling of threads. Lines written by the frame thread
 * appear at once, while those of another thread wait until collect is called, which appends them
 * in their own order and echoes them on the collecting thread.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <thread>

namespace sky {
namespace {

TEST(LogTest, KeepsExactTextsAndTrimsTheOldestPastItsLimit) {
    Log log;
    log.info("first");
    log.warning("second");
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_TRUE(log.contains("second"));
    log.setLineLimit(8);
    for (int i = 0; i < 100; ++i)
        log.info("line " + std::to_string(i));
    // Only an upper bound is checked, so a trim may leave fewer than 8 lines as long as the newest
    // is kept.
    EXPECT_LE(log.lines().size(), 8u);
    EXPECT_EQ(log.lines().back().text, "line 99");
    EXPECT_FALSE(log.contains("first"));
}

// Run under ThreadSanitizer too: the frame thread reads and writes its lines while another
// thread writes.
TEST(LogTest, LinesOfOtherThreadsJoinWhenTheFrameThreadCollectsThem) {
    Log log;
    std::vector<std::thread::id> echoedOn;
    // The vector has no lock, so the echo must run on one thread only; the last check of this test
    // confirms that.
    log.setEcho([&echoedOn](const LogLine&) { echoedOn.push_back(std::this_thread::get_id()); });
    std::thread sdk([&log] {
        for (int i = 0; i < 200; ++i)
            log.info("sdk " + std::to_string(i));
    });
    for (int i = 0; i < 200; ++i)
        log.info("frame " + std::to_string(i));
    sdk.join();
    EXPECT_EQ(log.lines().size(), 200u) << "no line of the other thread before the collect";
    log.collect();
    ASSERT_EQ(log.lines().size(), 400u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(log.lines()[200 + static_cast<std::size_t>(i)].text, "sdk " + std::to_string(i));
    EXPECT_EQ(echoedOn, std::vector<std::thread::id>(400, std::this_thread::get_id()));
}

TEST(LogTest, ClearAlsoDropsLinesNotCollectedYet) {
    Log log;
    // Joining first makes sure the line is already waiting when clear runs.
    std::thread([&log] { log.info("late"); }).join();
    log.clear();
    log.collect();
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace sky
