/*
 * Runs the kits inside a whole runtime started on the Arena scene, where components and values
 * come from scene data and not from test code. The first test looks at the services and the
 * configured values, the second plays a short fight through the virtual input and counts the
 * deaths reported by the kit events.
 */
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/MiniMap.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

class Subscriber : public Component {};

/// The kits as the game meets them: configured by scene data, with the runtime's physics
/// world and kit events.
class RuntimeKitsTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a scene
    // that did not start.
    void SetUp() override { ASSERT_TRUE(runtime.start("Arena")); }

    fixtures::TestRuntime runtime{
        {.gameData = SKYBRAWL_SOURCE_DIR "/tests/platform/kits/data", .frameSeconds = 0.02f}};
};

TEST_F(RuntimeKitsTest, SceneDataConfiguresTheKitsAndTheirServicesAreThere) {
    Engine& engine = runtime.engine();
    EXPECT_EQ(engine.service<PhysicsWorld>(), &runtime->physics());
    EXPECT_EQ(engine.service<KitEvents>(), &runtime->kitEvents());
    auto* hero = engine.findByName("Hero")->getComponent<HeroController>();
    EXPECT_EQ(hero->maxHealth, 50);
    EXPECT_FLOAT_EQ(hero->currentHealth, 50.f);
    // The map's marker is checked only after frames have run, unlike the health, which is already
    // there once the scene has started.
    runtime.frames(2);
    EXPECT_EQ(engine.findByName("Map")->getComponent<MiniMap>()->markers().size(), 1u);
}

TEST_F(RuntimeKitsTest, AFightPlayedWithTheVirtualControlsReportsTheEnemysDeathOnce) {
    Engine& engine = runtime.engine();
    SceneObject& listener = engine.createObject("listener");
    int enemyDeaths = 0, heroDeaths = 0;
    runtime->kitEvents().onEnemyDied(listener.addComponent<Subscriber>(),
                                     [&](SceneObject&) { ++enemyDeaths; });
    // Uses the same Subscriber again instead of adding a second one.
    runtime->kitEvents().onHeroDied(*listener.getComponent<Subscriber>(), [&] { ++heroDeaths; });

    runtime->virtualInput().setAxis("Vertical", 1.f);
    runtime.frames(30); // the brute comes to meet the hero
    runtime->virtualInput().setAxis("Vertical", 0.f);
    runtime.frames(1);
    runtime->virtualInput().pressButton("Punch");
    runtime.frames(1);
    EXPECT_EQ(enemyDeaths, 1);
    // Checked right after the blow, because the Brute's object is gone by the end of the test.
    EXPECT_TRUE(engine.findByName("Brute")->getComponent<EnemyAI>()->isDead());
    // Four seconds are enough for the delayed removal, and would also bring out a second report of
    // the same death.
    runtime.frames(200);
    EXPECT_EQ(enemyDeaths, 1);
    EXPECT_EQ(heroDeaths, 0) << "one hit of 30 before the brute fell: the hero lives";
    EXPECT_EQ(engine.findByName("Brute"), nullptr) << "removed after its delay";
}

} // namespace
} // namespace sky
