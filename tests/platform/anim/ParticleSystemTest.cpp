/*
 * Counts and follows particles as emitters start, stop, are switched off and move. The fixture has
 * a parent emitter with a child emitter below it, because play and stop on the parent reach the
 * child but not the other way round. Tests step game time in sixtieths of a second and compare
 * live counts with rate times lifetime. A separate test without the fixture checks direction,
 * speed and position of single particles.
 */
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

constexpr float kFrame = 1.f / 60.f;

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystem& systemOn(SceneObject& o, float rate, float lifetime) {
        auto& system = o.addComponent<ParticleSystem>();
        system.emissionRate = rate;
        system.lifetime = lifetime;
        return system;
    }

    void run(float seconds) {
        // Rounds to the nearest whole frame, so a quotient that falls a hair below 30 still gives
        // 30 frames and not 29.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            engine.tick(kFrame);
    }

    Engine engine;
    SceneObject& flame = engine.createObject("flameThrower");
    SceneObject& sparks = engine.createObject("sparks", &flame);
    // Settles at 30 × 1 = 30 live particles, and the child below at 10 × 2 = 20.
    ParticleSystem& jet = systemOn(flame, 30.f, 1.f);
    ParticleSystem& child = systemOn(sparks, 10.f, 2.f);
};

TEST_F(ParticleSystemTest, LiveCountFollowsRateTimesLifetimeInGameTime) {
    EXPECT_TRUE(jet.isEmitting());
    run(0.5f);
    // The slack of one allows for a particle born or expiring right at a frame's edge.
    EXPECT_NEAR(jet.particleCount(), 15, 1);
    run(2.f);
    EXPECT_NEAR(jet.particleCount(), 30, 1);
    EXPECT_NEAR(child.particleCount(), 20, 1);

    jet.emissionRate = 60.f;
    // Twice the lifetime, so the particles born at the old rate are gone and the count is 60 × 1.
    run(2.f);
    EXPECT_NEAR(jet.particleCount(), 60, 1);

    engine.time().timeScale = 0.f;
    const int frozen = jet.particleCount();
    run(5.f);
    EXPECT_EQ(jet.particleCount(), frozen);
}

TEST_F(ParticleSystemTest, StopEndsEmissionOfItsChildrenWhileLiveParticlesFinishTheirLifetime) {
    run(3.f);
    jet.stop();
    EXPECT_FALSE(jet.isEmitting());
    EXPECT_FALSE(child.isEmitting());
    // Playing outlasts emitting: it stays true while live particles remain.
    EXPECT_TRUE(jet.isPlaying());

    run(0.5f);
    EXPECT_NEAR(jet.particleCount(), 15, 1);
    // The child loses 10 a second, so half a second takes its 20 down to 15.
    EXPECT_NEAR(child.particleCount(), 15, 1);
    // 1.05 seconds after the stop, the parent's one-second particles are gone while the child's
    // two-second ones are not. The extra 0.05 keeps the check off the exact boundary.
    run(0.55f);
    EXPECT_EQ(jet.particleCount(), 0);
    EXPECT_FALSE(jet.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    run(1.f);
    EXPECT_FALSE(child.isPlaying());

    jet.play();
    EXPECT_TRUE(child.isEmitting());
}

TEST_F(ParticleSystemTest, StoppingAChildLeavesItsParentEmitting) {
    child.stop();
    EXPECT_TRUE(jet.isEmitting());
    EXPECT_FALSE(child.isEmitting());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndActivationPlaysOnAwakeAgain) {
    run(1.f);
    flame.setActive(false);
    EXPECT_FALSE(jet.isPlaying());
    EXPECT_EQ(child.particleCount(), 0);
    // Play on an inactive object must do nothing.
    jet.play();
    EXPECT_FALSE(jet.isEmitting());

    jet.playOnAwake = false;
    flame.setActive(true);
    EXPECT_FALSE(jet.isEmitting());
    // The parent was not played, so the child has started by its own awake setting and not through
    // its parent.
    EXPECT_TRUE(child.isEmitting());
}

TEST_F(ParticleSystemTest, CountNeverPassesTheMaximumEvenAtAHugeRate) {
    // Some 16.7 million particles would be due each frame, so the limit has to hold within a
    // single step.
    jet.emissionRate = 1e9f;
    jet.maxParticles = 50;
    run(0.1f);
    EXPECT_EQ(jet.particleCount(), 50);
}

} // namespace
} // namespace sky

namespace sky {
namespace {

TEST(ParticleFlight, ParticlesLeaveAlongTheForwardAxisWithinTheSpreadAndStayBehindAMovingEmitter) {
    Engine engine;
    SceneObject& jet = engine.createObject("jet");
    jet.transform().setEulerAngles({0.f, 90.f, 0.f}); // forward is +X
    auto& system = jet.addComponent<ParticleSystem>();
    system.emissionRate = 60.f;
    system.lifetime = 1.f;
    system.startSpeed = 2.f;
    system.spread = 10.f;
    for (int frame = 0; frame < 30; ++frame) {
        jet.transform().translate({0.f, 0.f, 0.1f}); // the emitter moves along +Z
        engine.tick(1.f / 60);
    }
    ASSERT_GT(system.particleCount(), 20);
    // A direction at most 10 degrees off the axis has a sideways part of at most sin 10°, about
    // 0.17, and a forward part of at least cos 10°, about 0.98.
    const float maxOff = std::sin(glm::radians(10.f)) + 1e-4f;
    for (const auto& p : system.particles()) {
        const glm::vec3 direction = glm::normalize(p.velocity);
        EXPECT_NEAR(glm::length(p.velocity), 2.f, 1e-4f);
        EXPECT_GT(direction.x, std::cos(glm::radians(10.f)) - 1e-4f);
        EXPECT_LE(std::abs(direction.y), maxOff);
    }
    // The oldest left half a second ago, when the emitter was 1.5 units back along +Z.
    const auto& oldest = system.particles().front();
    EXPECT_LT(oldest.position.z, jet.transform().position().z - 1.f);
    // Half a second at speed 2 is one unit, or about 0.98 along x at the edge of the spread; 0.8
    // leaves room for a frame's difference.
    EXPECT_GT(oldest.position.x, 0.8f);
}

} // namespace
} // namespace sky
