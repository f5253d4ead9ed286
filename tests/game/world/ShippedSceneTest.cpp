/*
 * Checks the wiring of the real gameplay scene: which ability button a level shows, whether the
 * hero's references are filled in, and which levels have enemies with lasers. Play stores the
 * level number, loads the scene and runs a few frames, after which the tests read the objects
 * without any input.
 */
#include "game/GameComponents.h"
#include "game/world/ButtonHandler.h"
#include "game/world/PlayerController.h"
#include "game/world/Shoot.h"
#include "platform/kits/EnemyAI.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::test {
namespace {

/// The abilities as wired into the shipped gameplay scene.
class ShippedSceneTest : public ::testing::Test {
  protected:
    void play(int level) {
        ASSERT_TRUE(runtime.start("LevelSelection"));
        ASSERT_TRUE(runtime->prefs()->setInt("CurrentLevel", level));
        runtime.engine().loadScene("MainScene");
        runtime.frames(1);
        ASSERT_EQ(runtime.engine().activeScene(), "MainScene");
        // Start steps; the controls that the first start shows start in the frame after.
        runtime.frames(2);
    }
    // The button is found by its path even while it is hidden, which the test for level one
    // depends on.
    SceneObject* flameButton() {
        return runtime.engine().findByPath("Canvas/AbilityBar/Abilities/btnMagicAtk");
    }

    fixtures::TestRuntime runtime{
        {.gameData = SKYBRAWL_SOURCE_DIR "/data", .registerComponents = registerGameComponents}};
};

TEST_F(ShippedSceneTest, LevelOneHidesTheFlameButton) {
    play(1);
    ASSERT_NE(flameButton(), nullptr);
    // Asks for the button's own flag, so a hidden parent cannot make this pass. Level two asks for
    // the whole chain, since there the button must really be visible.
    EXPECT_FALSE(flameButton()->activeSelf());
}

TEST_F(ShippedSceneTest, LevelTwoShowsTheFlameButtonAndTheHeroHasEveryAbilityWired) {
    play(2);
    EXPECT_TRUE(flameButton()->activeInHierarchy());
    SceneObject* hero = runtime.engine().findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    const auto* player = hero->getComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->anim && player->vPlayer);
    EXPECT_TRUE(player->imgHealthSlider && player->imgStaminaSlided);
    EXPECT_EQ(player->Nitros.size(), 2u);
    EXPECT_TRUE(player->flameThrower && player->LHandFlame && player->RHandFlame);
    EXPECT_TRUE(player->flameThrowParticles && player->flameDamage && player->NitroSound);
    EXPECT_TRUE(player->flameDamage->isTrigger);
    const auto* shoot = hero->getComponent<Shoot>();
    ASSERT_NE(shoot, nullptr);
    EXPECT_TRUE(shoot->attackPoint && shoot->attackTemplate && shoot->attackSnd);
    // Each control must point to the same hero object that carries the tag.
    for (ButtonHandler* control : runtime.engine().findComponents<ButtonHandler>())
        EXPECT_EQ(control->_player.get(), hero) << control->object().path();
}

TEST_F(ShippedSceneTest, SomeLevelsHaveLaserEnemies) {
    int laserLevels = 0;
    // One play is enough, because the roots of all six levels are in the same scene.
    play(4);
    for (int level = 1; level <= 6; ++level) {
        SceneObject* root = runtime.engine().findByName("Level" + std::to_string(level), true);
        ASSERT_NE(root, nullptr);
        bool lasers = false;
        // A laser enemy needs both a template and an interval above zero.
        for (const EnemyAI* enemy : root->getComponentsInChildren<EnemyAI>(true))
            lasers = lasers || (enemy->laserTemplate && enemy->laserInterval > 0.f);
        // The bool adds 0 or 1, so this counts levels and not enemies.
        laserLevels += lasers;
    }
    EXPECT_GE(laserLevels, 1);
    EXPECT_FALSE(
        runtime.engine().findByName("Level1", true)->getComponentInChildren<EnemyAI>(true)->laserTemplate);
}

} // namespace
} // namespace sky::test
