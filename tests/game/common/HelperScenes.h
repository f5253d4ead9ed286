#pragma once

#include "game/GameComponents.h"
#include "game/common/PersistentSingleton.h"
#include "game/common/SceneSingleton.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sky::test {

/// A persistent singleton that only these tests know.
class TestPersistent : public PersistentSingleton<TestPersistent> {};
/// A scene singleton that only these tests know.
class TestScenePick : public SceneSingleton<TestScenePick> {};

/// The game's components and the two test singletons on the small scenes of tests/game/common/data
/// ("Menu", "Arena", "Empty"), with a fresh data directory.
class HelperScenes : public ::testing::Test {
  protected:
    static RuntimeOptions options(const std::filesystem::path& dataDir) {
        RuntimeOptions o;
        o.gameData = SKYBRAWL_SOURCE_DIR "/tests/game/common/data";
        o.persistentData = dataDir;
        o.registerComponents = [](ComponentRegistry& registry) {
            registerGameComponents(registry);
            registry.add<TestPersistent>("TestPersistent");
            registry.add<TestScenePick>("TestScenePick");
        };
        return o;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    Engine& engine() { return runtime.engine(); }
    /// Loads the scene the way the game does: requested now, carried out at the end of a frame.
    void load(const std::string& scene) {
        engine().loadScene(scene);
        runtime.frame(1.f / 60);
    }
    void run(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60)
            runtime.frame(1.f / 60);
    }
    [[nodiscard]] int rootsNamed(const std::string& name) {
        int count = 0;
        for (const auto& root : engine().roots())
            count += root->name() == name ? 1 : 0;
        return count;
    }

    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("skybrawl-helpers-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Runtime runtime{options(dataDir)};
};

} // namespace sky::test
