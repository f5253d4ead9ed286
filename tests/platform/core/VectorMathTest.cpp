/*
 * Checks the tolerance for treating two points as the same, and that a step toward a target stops
 * on it.
 */
#include "platform/core/VectorMath.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(VectorMath, PointsCloserThanATenThousandthOfAHundredthAreTheSame) {
    EXPECT_TRUE(sameVector({1, 2, 3}, {1, 2, 3}));
    EXPECT_TRUE(sameVector({1, 2, 3}, {1.000009f, 2, 3}));
    EXPECT_FALSE(sameVector({1, 2, 3}, {1.00002f, 2, 3}));
    // The distance counts, not the single components: each differs by 0.000008, but together they
    // are about 0.0000113 apart, over the limit of 0.00001.
    EXPECT_FALSE(sameVector({0, 0, 0}, {0.000008f, 0.000008f, 0}));
}

TEST(VectorMath, AStepTowardATargetGoesNoFurtherThanAskedAndNeverPastIt) {
    EXPECT_EQ(moveToward({0, 0, 0}, {0, 0, 10}, 2.5f), glm::vec3(0, 0, 2.5f));
    EXPECT_EQ(moveToward({0, 0, 9}, {0, 0, 10}, 2.5f), glm::vec3(0, 0, 10)) << "ends on the target";
    EXPECT_EQ(moveToward({3, 4, 0}, {3, 4, 0}, 1.f), glm::vec3(3, 4, 0));
    EXPECT_EQ(moveToward({0, 0, 0}, {3, 4, 0}, 0.f), glm::vec3(0, 0, 0)) << "no time, no progress";
}

} // namespace
} // namespace sky
