#include "platform/core/Log.h"

#include <gtest/gtest.h>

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
    EXPECT_LE(log.lines().size(), 8u);
    EXPECT_EQ(log.lines().back().text, "line 99");
    EXPECT_FALSE(log.contains("first"));
}

} // namespace
} // namespace sky
