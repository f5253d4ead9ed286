/*
 * Checks the flame attack from button press to refill on the arena scene. One press sets off two
 * clocks: the flames step through hands, jet and burn-out in real time, while the button refills
 * in game time. Setting the time scale to zero pulls the two apart, which is how the tests tell
 * them from each other. Further tests cover the level that unlocks the button, references changed
 * in mid-refill and the harm done to enemies.
 */
#include "AbilityArena.h"

#include "game/world/PlayerController.h"
#include "platform/kits/EnemyAI.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sky::test {
namespace {

class FlameAttackTest : public AbilityArena {
  protected:
    Button& button() { return component<Button>("Canvas/btnMagicAtk"); }
    float fill() { return component<Image>("Canvas/btnMagicAtk").fillAmount(); }
    bool active(const std::string& path) { return object(path).activeSelf(); }
    Collider& flameDamage() { return component<BoxCollider>("Player/flameThrower/flameDamage"); }
    ParticleSystem& jet() { return component<ParticleSystem>("Player/flameThrower"); }

    /// The real time since the press at which the condition first held, checked every frame.
    /// Each wait starts on the frame the previous one ended, so the steps may run late by up to
    /// a frame each.
    template <class F> double realTimeUntil(F condition, double pressedAt) {
        // The cap of 20 s ends the wait when the condition is never met, and the returned time
        // then fails the caller's check. The result counts from the press, not from the start of
        // this wait.
        for (int i = 0; i < 64 * 20 && !condition(); ++i)
            runtime.frames(1);
        return runtime.engine().time().realTime - pressedAt;
    }
};

TEST_F(FlameAttackTest, TheButtonIsShownFromLevelTwoOnAndStaysHiddenBelow) {
    const struct {
        int level;
        bool shown;
    } cases[] = {{0, false}, {1, false}, {2, true}, {6, true}};
    for (const auto& [level, shown] : cases) {
        // The level must be stored before the arena loads, so each case takes a runtime of its own
        // and leaves the fixture's unused. The macro around enter stops the test when an assertion
        // inside the helper fails, as such an assertion leaves just the helper.
        fixtures::TestRuntime other{arenaOptions()};
        ASSERT_NO_FATAL_FAILURE(enter(other, level));
        EXPECT_EQ(other.engine().findByPath("Canvas/btnMagicAtk")->activeSelf(), shown) << "level " << level;
    }
}

TEST_F(FlameAttackTest, TheSequenceRunsInRealTimeAndLastsFourPointSevenSeconds) {
    enter(2);
    ASSERT_TRUE(button().click());
    // Paused straight away: the flames play out regardless.
    runtime.engine().time().timeScale = 0.f;
    // Taken in the same frame as the click, so the waits below share one zero point.
    const double pressed = runtime.engine().time().realTime;
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(fill(), 0.f);

    EXPECT_NEAR(realTimeUntil([&] { return active("Player/LHandFlame"); }, pressed), 0.5, kFrame);
    EXPECT_TRUE(active("Player/RHandFlame"));
    EXPECT_FALSE(active("Player/flameThrower"));
    EXPECT_NEAR(realTimeUntil([&] { return active("Player/flameThrower"); }, pressed), 0.9, kFrame);
    EXPECT_TRUE(jet().isEmitting());
    EXPECT_TRUE(flameDamage().enabled());

    // The jet burns for 1.8 s, from 0.9 to 2.7. Lateness of the earlier steps adds up, so the
    // third step is allowed three frames and the fourth, below, four.
    EXPECT_NEAR(realTimeUntil([&] { return !flameDamage().enabled(); }, pressed), 2.7, 3 * kFrame);
    EXPECT_FALSE(jet().isEmitting());
    EXPECT_FALSE(component<ParticleSystem>("Player/flameThrower/Sparks").isEmitting());
    EXPECT_TRUE(active("Player/flameThrower")); // what was emitted burns out

    EXPECT_NEAR(realTimeUntil([&] { return !active("Player/flameThrower"); }, pressed), 4.7, 4 * kFrame);
    EXPECT_FALSE(active("Player/LHandFlame"));
    EXPECT_FALSE(active("Player/RHandFlame"));
    // The volume is enabled again once its parent object is hidden, which leaves it ready for the
    // next burn.
    EXPECT_TRUE(flameDamage().enabled());
}

TEST_F(FlameAttackTest, TheButtonRefillsOverFillAfterSecondsOfGameTimeAndNotWhilePaused) {
    enter(2);
    auto& player = component<PlayerController>("Player");
    ASSERT_TRUE(button().click());
    runtime.engine().time().timeScale = 0.f;
    // 12 s outlast both the flames, at 4.7 s, and a refill of 10 s. The refused click is therefore
    // due to the refill, which has not moved.
    runtime.run(12.f);
    EXPECT_EQ(fill(), 0.f);
    EXPECT_EQ(player.timer, 0.f);
    EXPECT_FALSE(button().click());

    runtime.engine().time().timeScale = 1.f;
    // Half of the 10 s refill gives a fill of 0.5. With the 4.9 s and 0.1 s below, the full 10 s
    // are reached.
    runtime.run(5.f);
    EXPECT_NEAR(fill(), 0.5f, 0.01f);
    EXPECT_FALSE(button().click()); // the flame itself ended long ago
    runtime.run(4.9f);
    EXPECT_FALSE(button().interactable);
    runtime.run(0.1f);
    EXPECT_TRUE(button().interactable);
    runtime.frames(1); // the fill catches up in the frame after
    EXPECT_EQ(fill(), 1.f);
    EXPECT_TRUE(button().click());
    // No frame has run since the click, so the press itself empties the fill.
    EXPECT_EQ(fill(), 0.f);
}

TEST_F(FlameAttackTest, AShorterCooldownTakesEffect) {
    enter(3);
    // Set before the press. After 1 s of 2 s the fill is again 0.5.
    component<PlayerController>("Player").fillAfter = 2.f;
    ASSERT_TRUE(button().click());
    runtime.run(1.f);
    EXPECT_NEAR(fill(), 0.5f, 0.01f);
    runtime.run(1.f);
    EXPECT_TRUE(button().interactable);
}

TEST_F(FlameAttackTest, TheRefillFollowsTheButtonTheControllerPointsAtNowAndOutlivesItsRemoval) {
    enter(2);
    auto& player = component<PlayerController>("Player");
    ASSERT_TRUE(button().click());
    runtime.run(1.f);
    const float oldFill = fill();
    SceneObject& other = runtime.engine().createObject("OtherButton");
    auto& otherImage = other.addComponent<Image>();
    otherImage.setFillAmount(0.f);
    // Swapped in mid-refill: the old image must stop where it is and the new one must take over.
    player.btnMagicAtk = &other;
    runtime.run(1.f);
    EXPECT_EQ(fill(), oldFill);
    EXPECT_GT(otherImage.fillAmount(), 0.f);

    runtime.engine().destroy(other);
    runtime.run(1.f);
    // The reference reads as empty once its object is destroyed. The frames just run must cope
    // with that and keep the refill alive, so that the first button can pick it up again.
    EXPECT_FALSE(player.btnMagicAtk);
    player.btnMagicAtk = &object("Canvas/btnMagicAtk");
    runtime.run(1.f);
    EXPECT_GT(fill(), oldFill);
}

TEST_F(FlameAttackTest, TheFlameVolumeHurtsEnemiesInFrontWhileTheJetBurns) {
    enter(2);
    // The collider lets the flame volume touch the enemy. Both stand 2 units from the origin, one
    // on either side, so the distance cannot explain a difference in harm.
    auto makeEnemy = [&](const std::string& name, glm::vec3 at) -> EnemyAI& {
        SceneObject& o = runtime.engine().createObject(name);
        o.setTag("Enemy");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        auto& enemy = o.addComponent<EnemyAI>();
        enemy.sightRadius = 0.f; // stands still
        return enemy;
    };
    EnemyAI& ahead = makeEnemy("Ahead", {0, 0, 2});
    EnemyAI& behind = makeEnemy("Behind", {0, 0, -2});
    runtime.run(1.f);
    EXPECT_EQ(ahead.health, 30.f); // no flame, no harm
    ASSERT_TRUE(button().click());
    // 2 s after the press the jet has burned for 1.1 s and done about 22 of 30 damage. Half a
    // second later it is 1.6 s and about 32, enough to kill.
    runtime.run(2.f);
    EXPECT_FALSE(ahead.isDead()); // burning since 0.9 s, at 20 a second
    EXPECT_LT(ahead.health, 30.f);
    runtime.run(0.5f);
    EXPECT_TRUE(ahead.isDead());
    EXPECT_FALSE(behind.isDead());
    EXPECT_EQ(behind.health, 30.f);
}

} // namespace
} // namespace sky::test
