#include "platform/window/FrameStats.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(FrameStats, SummariesAreTheMeanMedianNearestRankPercentileAndWorst) {
    FrameStats stats;
    EXPECT_EQ(stats.cpu().worst, 0.0) << "no frames yet";
    // 200 frames of 1 ms to 200 ms of processor time, out of order; wall time a tenth of it.
    for (int i = 200; i >= 1; --i)
        stats.record(i / 1000.0, i / 10000.0);
    const FrameStats::Summary cpu = stats.cpu();
    EXPECT_DOUBLE_EQ(cpu.mean, 0.1005);
    EXPECT_DOUBLE_EQ(cpu.median, 0.1005);
    EXPECT_DOUBLE_EQ(cpu.percentile99, 0.198);
    EXPECT_DOUBLE_EQ(cpu.worst, 0.2);
    EXPECT_DOUBLE_EQ(stats.wall().worst, 0.02);
    EXPECT_EQ(stats.report(),
              "200 frames: CPU mean 100.50 ms, median 100.50 ms, 99th percentile 198.00 ms, worst "
              "200.00 ms; wall mean 10.05 ms, median 10.05 ms, 99th percentile 19.80 ms, worst 20.00 ms");
}

} // namespace
} // namespace sky
