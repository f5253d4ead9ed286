#include "KitTestWorld.h"

#include "platform/data/ComponentRegistry.h"

namespace sky {
namespace {

/// Answers the hero's animation events as the game's hit sounds do.
class HitRecorder : public Component {
  public:
    std::vector<std::string> heard;
    void RightPunch() { heard.push_back("RightPunch"); }
    void LeftPunch() { heard.push_back("LeftPunch"); }
    void Kick() { heard.push_back("Kick"); }
    static void describe(ComponentDescription<HitRecorder>& d) {
        d.operation("RightPunch", &HitRecorder::RightPunch).operation("LeftPunch", &HitRecorder::LeftPunch);
        d.operation("Kick", &HitRecorder::Kick);
    }
};

class HeroControllerTest : public test::KitTestWorld {};

TEST_F(HeroControllerTest, WalksAlongTheAxesFacingWhereItGoes) {
    input.setAxis("Horizontal", 1.f);
    frames(50);
    EXPECT_NEAR(heroObject.transform().position().x, hero.walkSpeed, 1e-3f);
    EXPECT_NEAR(heroObject.transform().forward().x, 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(heroObject.transform().position().y, 0.f);
}

TEST_F(HeroControllerTest, FliesUpWhileJumpIsHeldAndDownToTheGround) {
    input.pressButton("Jump");
    frames(50);
    EXPECT_NEAR(heroObject.transform().position().y, hero.flySpeed, 1e-3f);
    input.releaseButton("Jump");
    frames(10);
    EXPECT_NEAR(heroObject.transform().position().y, hero.flySpeed, 1e-3f) << "it hovers";
    input.pressButton("Fly Down");
    frames(100);
    EXPECT_FLOAT_EQ(heroObject.transform().position().y, hero.groundHeight);
}

TEST_F(HeroControllerTest, InputMagnitudeIsTheStrengthOfTheMovementInput) {
    const struct {
        float h, v, magnitude;
    } cases[] = {{0.f, 0.f, 0.f}, {0.3f, 0.4f, 0.5f}, {0.f, -0.25f, 0.25f}, {1.f, 1.f, 1.f}};
    for (const auto& c : cases) {
        input.setAxis("Horizontal", c.h);
        input.setAxis("Vertical", c.v);
        frames(1);
        EXPECT_NEAR(hero.inputMagnitude, c.magnitude, 1e-5f) << c.h << ", " << c.v;
    }
}

TEST_F(HeroControllerTest, SprintingSpendsStaminaUntilItRunsOutAndRestingRefillsIt) {
    hero.maxStamina = 10.f;
    hero.currentStamina = 10.f;
    hero.staminaUse = 5.f;
    hero.staminaRefill = 5.f;
    input.pressButton("Sprint");
    frames(10);
    EXPECT_FALSE(hero.isSprinting()) << "standing still is not sprinting";
    EXPECT_FLOAT_EQ(hero.currentStamina, 10.f);

    input.setAxis("Vertical", 1.f);
    frames(50);
    EXPECT_TRUE(hero.isSprinting());
    EXPECT_NEAR(hero.currentStamina, 5.f, 1e-3f);
    EXPECT_NEAR(heroObject.transform().position().z, hero.sprintSpeed, 1e-2f);
    frames(60);
    EXPECT_FALSE(hero.isSprinting()) << "out of stamina";
    frames(10);
    EXPECT_FALSE(hero.isSprinting()) << "no sprint on what refills while the button stays held";

    input.releaseButton("Sprint");
    frames(100);
    EXPECT_NEAR(hero.currentStamina, 10.f, 1e-3f);
    frames(50);
    EXPECT_FLOAT_EQ(hero.currentStamina, 10.f) << "never above the maximum";
}

TEST_F(HeroControllerTest, BlowsHurtOnlyEnemiesInFrontWithinReach) {
    EnemyAI& ahead = enemy("ahead", {0, 0, 1});
    EnemyAI& behind = enemy("behind", {0, 0, -1});
    EnemyAI& far = enemy("far", {0, 0, 5});
    EnemyAI& aside = enemy("aside", {1.2f, 0, 0.3f});
    for (EnemyAI* e : {&ahead, &behind, &far, &aside}) {
        e->health = 100.f;
        e->sightRadius = 0.f;
    }
    input.pressButton("Punch");
    frames(1);
    EXPECT_FLOAT_EQ(ahead.health, 100.f - hero.punchDamage);
    input.releaseButton("Punch");
    input.pressButton("Kick");
    frames(1);
    EXPECT_FLOAT_EQ(ahead.health, 100.f - hero.punchDamage - hero.kickDamage);
    for (EnemyAI* e : {&behind, &far, &aside})
        EXPECT_FLOAT_EQ(e->health, 100.f) << e->object().name();
}

TEST_F(HeroControllerTest, BlowsRaiseTheirAnimationEventsOnTheHerosComponents) {
    registry.add<HitRecorder>("HitRecorder");
    auto& recorder = heroObject.addComponent<HitRecorder>();
    for (const char* button : {"Punch", "Punch", "Kick", "Punch"}) {
        input.pressButton(button);
        frames(1);
        input.releaseButton(button);
        frames(1);
    }
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"RightPunch", "LeftPunch", "Kick", "RightPunch"}));
}

TEST_F(HeroControllerTest, EachDeathIsReportedOnce) {
    hero.maxHealth = 20;
    hero.revive();
    hero.takeDamage(15.f);
    EXPECT_TRUE(reports.empty());
    hero.takeDamage(15.f);
    hero.takeDamage(15.f);
    EXPECT_EQ(reports, (std::vector<std::string>{"hero"}));
    EXPECT_TRUE(hero.isDead());
    EXPECT_FLOAT_EQ(hero.currentHealth, 0.f);

    input.setAxis("Vertical", 1.f);
    frames(10);
    EXPECT_FLOAT_EQ(heroObject.transform().position().z, 0.f) << "the dead do not walk";

    hero.revive();
    EXPECT_FLOAT_EQ(hero.currentHealth, 20.f);
    hero.takeDamage(25.f);
    EXPECT_EQ(reports, (std::vector<std::string>{"hero", "hero"}));
}

} // namespace
} // namespace sky
