#pragma once

#include "game/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sky::test {

/// The game on the small scenes of tests/abilities/data: "Arena" holds a hero with the
/// abilities, its effects and the on-screen controls; "Empty" is where a run starts, so that
/// the level can be stored before the arena loads.
class AbilityArena : public ::testing::Test {
  protected:
    /// A power of two, so that game time adds up exactly.
    static constexpr float kFrame = 1.f / 64.f;

    void SetUp() override { log().clear(); }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    /// The arena as played on that level.
    void enter(int level) {
        ASSERT_TRUE(runtime.start("Empty"));
        ASSERT_TRUE(runtime.prefs()->setInt("CurrentLevel", level));
        engine().loadScene("Arena");
        runtime.frame(kFrame);
        ASSERT_EQ(engine().activeScene(), "Arena");
        runtime.frame(kFrame); // the start steps
    }

    Engine& engine() { return runtime.engine(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.frame(kFrame);
    }
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    SceneObject& object(const std::string& path) {
        SceneObject* found = engine().findByPath(path);
        if (!found) throw std::runtime_error("no object at " + path);
        return *found;
    }
    template <class T> T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component at " + path);
        return *found;
    }

    static std::string testName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "-" + info->name();
    }

    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("skybrawl-abilities-" + testName());
    Runtime runtime{[this] {
        RuntimeOptions o;
        o.gameData = SKYBRAWL_SOURCE_DIR "/tests/game/world/data";
        o.persistentData = dataDir;
        o.registerComponents = registerGameComponents;
        return o;
    }()};
};

} // namespace sky::test
