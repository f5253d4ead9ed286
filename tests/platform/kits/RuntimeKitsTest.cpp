#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/MiniMap.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sky {
namespace {

class Subscriber : public Component {};

/// The kits as the game meets them: configured by scene data, with the runtime's physics
/// world and kit events.
class RuntimeKitsTest : public ::testing::Test {
  protected:
    static RuntimeOptions options(const std::filesystem::path& dataDir) {
        RuntimeOptions o;
        o.gameData = SKYBRAWL_SOURCE_DIR "/tests/platform/kits/data";
        o.persistentData = dataDir;
        return o;
    }
    void SetUp() override { ASSERT_TRUE(runtime.start("Arena")); }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.frame(0.02f);
    }

    // One directory per test: CTest runs the tests of this fixture side by side.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("skybrawl-kits-runtime-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Runtime runtime{options(dataDir)};
};

TEST_F(RuntimeKitsTest, SceneDataConfiguresTheKitsAndTheirServicesAreThere) {
    Engine& engine = runtime.engine();
    EXPECT_EQ(engine.service<PhysicsWorld>(), &runtime.physics());
    EXPECT_EQ(engine.service<KitEvents>(), &runtime.kitEvents());
    auto* hero = engine.findByName("Hero")->getComponent<HeroController>();
    EXPECT_EQ(hero->maxHealth, 50);
    EXPECT_FLOAT_EQ(hero->currentHealth, 50.f);
    frames(2);
    EXPECT_EQ(engine.findByName("Map")->getComponent<MiniMap>()->markers().size(), 1u);
}

TEST_F(RuntimeKitsTest, AFightPlayedWithTheVirtualControlsReportsTheEnemysDeathOnce) {
    Engine& engine = runtime.engine();
    SceneObject& listener = engine.createObject("listener");
    int enemyDeaths = 0, heroDeaths = 0;
    runtime.kitEvents().onEnemyDied(listener.addComponent<Subscriber>(),
                                    [&](SceneObject&) { ++enemyDeaths; });
    runtime.kitEvents().onHeroDied(*listener.getComponent<Subscriber>(), [&] { ++heroDeaths; });

    runtime.virtualInput().setAxis("Vertical", 1.f);
    frames(30); // the brute comes to meet the hero
    runtime.virtualInput().setAxis("Vertical", 0.f);
    frames(1);
    runtime.virtualInput().pressButton("Punch");
    frames(1);
    EXPECT_EQ(enemyDeaths, 1);
    EXPECT_TRUE(engine.findByName("Brute")->getComponent<EnemyAI>()->isDead());
    frames(200);
    EXPECT_EQ(enemyDeaths, 1);
    EXPECT_EQ(heroDeaths, 0) << "one hit of 30 before the brute fell: the hero lives";
    EXPECT_EQ(engine.findByName("Brute"), nullptr) << "removed after its delay";
}

} // namespace
} // namespace sky
