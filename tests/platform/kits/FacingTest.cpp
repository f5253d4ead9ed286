#include "platform/kits/Facing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace sky {
namespace {

std::uint32_t bitsOf(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Enemies and the hero are placed by these turns every frame, and a placement that drifts by a
// last bit from the one glm gives would change every fight.
TEST(FacingTest, TurnsAreNormalisedAsGlmDoesToTheLastBit) {
    const glm::vec3 ways[] = {{0, 0, 1},
                              {0, 0, -1},
                              {1, 0, 0},
                              {-1, 0, 0},
                              {0.6f, 0, 0.8f},
                              {-0.28f, 0, 0.96f},
                              {0.999f, 0, -0.0447101f},
                              {1e-4f, 0, -1.f},
                              {-0.7071068f, 0, -0.7071068f}};
    for (const glm::vec3 way : ways) {
        const float w = 1.f + way.z;
        const glm::quat once =
            w < 1e-6f ? glm::quat(0, 0, 1, 0) : glm::normalize(glm::quat(w, 0.f, way.x, 0.f));
        const glm::quat twice = glm::normalize(once);
        const glm::quat turn = turnToward(way);
        const glm::quat again = normalizedTurn(turn.w, turn.y);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bitsOf(turn[i]), bitsOf(once[i])) << way.x << "," << way.z << " term " << i;
            EXPECT_EQ(bitsOf(again[i]), bitsOf(twice[i])) << way.x << "," << way.z << " term " << i;
        }
    }
}

// The short way is taken on the bits of x and z: a zero of either sign counts as no tilt, and a
// tilt of either alone takes the full product.
TEST(FacingTest, ForwardIsTheRotationsOwnProductToTheLastBit) {
    const glm::quat rotations[] = {{1, 0, 0, 0},
                                   {0.8f, -0.f, 0.6f, -0.f},
                                   {0.8f, 0.f, -0.6f, -0.f},
                                   {0.6f, -0.f, 0.8f, 0.f},
                                   {0, 0, 1, 0},
                                   glm::normalize(glm::quat(0.8f, 0.1f, 0.6f, 0.f)),
                                   glm::normalize(glm::quat(0.8f, -0.f, 0.6f, -0.1f)),
                                   glm::normalize(glm::quat(0.9f, 0.3f, 0.2f, -0.1f))};
    for (const glm::quat& r : rotations) {
        const glm::vec3 expected = r * glm::vec3(0, 0, 1);
        const glm::vec3 forward = forwardOf(r);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bitsOf(forward[i]) << 1, bitsOf(expected[i]) << 1)
                << r.w << "," << r.x << "," << r.y << "," << r.z << " term " << i;
    }
}

} // namespace
} // namespace sky
