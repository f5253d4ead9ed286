/*
 * Loads a small scene from the test's own data folder and checks that an animator and a particle
 * system come out with the values written in it. No component registration is passed in, so the
 * runtime itself has to know both types.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(AnimSceneData, RuntimeLoadsAnimatorsAndParticleSystemsWithTheirDesignerSetFields) {
    fixtures::TestRuntime runtime{{.gameData = SKYBRAWL_SOURCE_DIR "/tests/platform/anim/data"}};
    ASSERT_TRUE(runtime.start("Effects"));

    const auto* animator = runtime.engine().findByName("Hero")->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "Idle");

    auto* jet = runtime.engine().findByName("Jet")->getComponent<ParticleSystem>();
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->emissionRate, 20.f);
    EXPECT_EQ(jet->lifetime, 0.5f);
    // The system must be idle after loading, so the particles counted below can only come from the
    // play call.
    EXPECT_FALSE(jet->isEmitting());
    jet->play();
    runtime.frames(30);
    EXPECT_EQ(jet->particleCount(), 5);
}

} // namespace
} // namespace sky
