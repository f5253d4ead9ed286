#pragma once

#include "game/GameComponents.h"
#include "game/common/PersistentSingleton.h"
#include "game/common/SceneSingleton.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::test {

/// A persistent singleton that only these tests know.
class TestPersistent : public PersistentSingleton<TestPersistent> {};
/// A scene singleton that only these tests know.
class TestScenePick : public SceneSingleton<TestScenePick> {};

/// The game's components and the two test singletons on the small scenes of tests/game/common/data
/// ("Menu", "Arena", "Empty").
class HelperScenes : public ::testing::Test {
  protected:
    static void registerComponents(ComponentRegistry& registry) {
        registerGameComponents(registry);
        registry.add<TestPersistent>("TestPersistent");
        registry.add<TestScenePick>("TestScenePick");
    }

    /// Loads the scene the way the game does: requested now, carried out at the end of a frame.
    void load(const std::string& scene) {
        runtime.engine().loadScene(scene);
        runtime.frames(1);
    }
    [[nodiscard]] int rootsNamed(const std::string& name) {
        int count = 0;
        for (const auto& root : runtime.engine().roots())
            count += root->name() == name ? 1 : 0;
        return count;
    }

    fixtures::TestRuntime runtime{{.gameData = SKYBRAWL_SOURCE_DIR "/tests/game/common/data",
                                   .registerComponents = registerComponents}};
};

} // namespace sky::test
