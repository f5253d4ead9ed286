#pragma once

#include "game/GameComponents.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace sky::test {

/// The game on the small scenes of tests/game/world/data: "Arena" holds a hero with the
/// abilities, its effects and the on-screen controls; "Empty" is where a run starts, so that
/// the level can be stored before the arena loads.
class AbilityArena : public ::testing::Test {
  protected:
    /// A power of two, so that game time adds up exactly.
    static constexpr float kFrame = 1.f / 64.f;

    static fixtures::TestRuntimeOptions arenaOptions() {
        return {.gameData = SKYBRAWL_SOURCE_DIR "/tests/game/world/data",
                .registerComponents = registerGameComponents,
                .frameSeconds = kFrame};
    }
    /// The arena of a runtime as played on that level, once its start steps have run.
    static void enter(fixtures::TestRuntime& game, int level) {
        ASSERT_TRUE(game.start("Empty"));
        ASSERT_TRUE(game->prefs()->setInt("CurrentLevel", level));
        game.engine().loadScene("Arena");
        game.frames(1);
        ASSERT_EQ(game.engine().activeScene(), "Arena");
        game.frames(1); // the start steps
    }
    void enter(int level) { enter(runtime, level); }

    SceneObject& object(const std::string& path) {
        SceneObject* found = runtime.engine().findByPath(path);
        if (!found) throw std::runtime_error("no object at " + path);
        return *found;
    }
    template <class T> T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component at " + path);
        return *found;
    }

    fixtures::TestRuntime runtime{arenaOptions()};
};

} // namespace sky::test
