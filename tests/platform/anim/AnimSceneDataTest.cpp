#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sky {
namespace {

TEST(AnimSceneData, RuntimeLoadsAnimatorsAndParticleSystemsWithTheirDesignerSetFields) {
    const auto dataDir = std::filesystem::temp_directory_path() / "skybrawl-anim-scene-data";
    {
        RuntimeOptions options;
        options.gameData = SKYBRAWL_SOURCE_DIR "/tests/platform/anim/data";
        options.persistentData = dataDir;
        Runtime runtime(options);
        ASSERT_TRUE(runtime.start("Effects"));

        const auto* animator = runtime.engine().findByName("Hero")->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->currentState(), "Idle");

        auto* jet = runtime.engine().findByName("Jet")->getComponent<ParticleSystem>();
        ASSERT_NE(jet, nullptr);
        EXPECT_EQ(jet->emissionRate, 20.f);
        EXPECT_EQ(jet->lifetime, 0.5f);
        EXPECT_FALSE(jet->isEmitting());
        jet->play();
        for (int i = 0; i < 30; ++i)
            runtime.frame(1.f / 60);
        EXPECT_EQ(jet->particleCount(), 5);
    }
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace sky
