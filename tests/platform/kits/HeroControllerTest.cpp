/*
 * Drives a hero through simulated frames: a test sets axes and buttons on the virtual input, lets
 * frames(n) tick the engine, then reads back position, health, stamina, enemy damage or the
 * reported deaths. One frame is 0.02 s, so 50 of them make a second and a speed can be compared
 * directly with a distance. Axes and buttons keep their state across frames, so each phase has to
 * set or release what it no longer wants. The plain tests run the hero without a Body, the flight
 * tests add a floor, colliders, a Body and an Animator, and the blow tests add enemies that only
 * take damage.
 */
#include "KitTestWorld.h"

#include "platform/anim/Animator.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"

namespace sky {
namespace {

/// Answers the hero's animation events as the game's hit sounds do.
class HitRecorder : public Component {
  public:
    // Kept in the order of the calls, because the feedback test compares the whole sequence and
    // not just which hits sounded.
    std::vector<std::string> heard;
    void RightPunch() { heard.push_back("RightPunch"); }
    void LeftPunch() { heard.push_back("LeftPunch"); }
    void Kick() { heard.push_back("Kick"); }
    // The strings are the names the operations are called by, so they have to match the animation
    // events exactly; a changed name would leave heard without that entry.
    static void describe(ComponentDescription<HitRecorder>& d) {
        d.operation("RightPunch", &HitRecorder::RightPunch).operation("LeftPunch", &HitRecorder::LeftPunch);
        d.operation("Kick", &HitRecorder::Kick);
    }
};

class HeroControllerTest : public test::KitTestWorld {};

TEST_F(HeroControllerTest, WalksAlongTheAxesFacingWhereItGoes) {
    input.setAxis("Horizontal", 1.f);
    // One second in all, so the distance covered equals walkSpeed. The hero begins facing +Z and
    // has to turn to +X within the same second.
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
    // The descent gets twice the time of the climb, so the hero reaches the ground before the
    // frames are over. The exact comparison then checks that it stops at groundHeight itself,
    // neither passing it nor ending just near it.
    frames(100);
    EXPECT_FLOAT_EQ(heroObject.transform().position().y, hero.groundHeight);
}

/// A hero with a physics body standing on a wide floor, as in the shipped levels.
class HeroFlightTest : public test::KitTestWorld {
  protected:
    // The floor is one unit high and centred at -0.5, so its top lies at 0. The hero's box is 1.8
    // high and centred at 0.9, which puts its feet on that top. The ten frames at the end let the
    // body come to rest, so that tests start from a standing hero.
    HeroFlightTest() {
        SceneObject& floor = engine.createObject("floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.transform().setLocalScale({40, 1, 40});
        floor.addComponent<BoxCollider>();
        heroObject.transform().setPosition({0, 0.9f, 0});
        heroObject.addComponent<BoxCollider>().size = {0.8f, 1.8f, 0.8f};
        body = &heroObject.addComponent<Body>();
        animator = &heroObject.addComponent<Animator>();
        frames(10);
    }
    float height() const { return heroObject.transform().position().y; }

    Body* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(HeroFlightTest, JumpClimbsAboveARoofReleasingHoversAndFlyDownLands) {
    // Measured after settling instead of taken as 0.9, so the landing below is compared with where
    // this body really rested.
    const float standing = height();
    EXPECT_NEAR(standing, 0.9f, 0.05f);
    EXPECT_FALSE(animator->getBool("Flying"));
    input.pressButton("Jump");
    frames(100);
    input.releaseButton("Jump");
    // The hero's position is the centre of its box: above 7.5 its feet are above 6.6, clear of a
    // roof whose top is at 6.
    EXPECT_GT(height(), 7.5f) << "two seconds of climbing clear a roof 6 high";
    EXPECT_TRUE(animator->getBool("Flying"));
    const float hovering = height();
    frames(100);
    EXPECT_NEAR(height(), hovering, 1e-3f) << "it hovers with no fly button held";
    input.pressButton("Fly Down");
    frames(50);
    EXPECT_LT(height(), hovering - 3.f);
    frames(100);
    input.releaseButton("Fly Down");
    frames(5);
    EXPECT_NEAR(height(), standing, 0.05f);
    EXPECT_TRUE(body->grounded());
    EXPECT_FALSE(animator->getBool("Flying")) << "landed";
}

TEST_F(HeroFlightTest, AfterLandingOnARoofWalkingOffItFalls) {
    SceneObject& roof = engine.createObject("roof");
    // The top of the roof is at 5.5 + 0.5 = 6, and it covers z from 1 to 5. The hero rises at z =
    // 0 with its box reaching only to z = 0.4, so it climbs past the edge without touching the
    // roof. Standing on top, its centre is at 6 + 0.9 = 6.9.
    roof.transform().setPosition({0, 5.5f, 3});
    roof.transform().setLocalScale({4, 1, 4});
    roof.addComponent<BoxCollider>();
    input.pressButton("Jump");
    frames(90);
    input.releaseButton("Jump");
    input.setAxis("Vertical", 1.f);
    // Moves the hovering hero over the roof. The axis goes back to 0 before the descent so that it
    // comes straight down and does not drift off the far edge.
    frames(40);
    input.setAxis("Vertical", 0.f);
    input.pressButton("Fly Down");
    frames(100);
    input.releaseButton("Fly Down");
    EXPECT_NEAR(height(), 6.9f, 0.05f) << "set down on the roof";
    input.setAxis("Vertical", 1.f);
    // Walking on for 1.5 s carries the hero past the far edge at z = 5. No fly button is held from
    // here on, so a hero still in its hovering state would stay at 6.9 instead of dropping to the
    // floor.
    frames(75);
    input.setAxis("Vertical", 0.f);
    frames(100);
    EXPECT_NEAR(height(), 0.9f, 0.05f) << "gravity is back once landed";
}

TEST_F(HeroFlightTest, AHeroKilledInTheAirFalls) {
    input.pressButton("Jump");
    frames(50);
    // Jump is released before the damage. A living hero would now hover, as the climbing test
    // shows, so the drop to the floor can only come from its death.
    input.releaseButton("Jump");
    hero.takeDamage(1000.f);
    frames(150);
    EXPECT_NEAR(height(), 0.9f, 0.05f);
}

TEST_F(HeroControllerTest, InputMagnitudeIsTheStrengthOfTheMovementInput) {
    // The magnitude is the length of the two axes together: 0.3 and 0.4 give 0.5, and a negative
    // axis still counts as positive strength. Both axes at 1 would give about 1.41, so the last
    // case checks the limit of 1.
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
    // Round numbers make the arithmetic easy to follow: at 5 a second, a full store of 10 lasts
    // two seconds of sprinting and takes two seconds to refill.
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
    // The 5 left last for 50 frames and 60 are run, so the stamina is used up with the button
    // still down.
    frames(60);
    EXPECT_FALSE(hero.isSprinting()) << "out of stamina";
    frames(10);
    EXPECT_FALSE(hero.isSprinting()) << "no sprint on what refills while the button stays held";

    input.releaseButton("Sprint");
    // Two seconds at 5 a second refill the store from empty. The further 50 frames would add
    // another 5 if the maximum did not hold it at 10.
    frames(100);
    EXPECT_NEAR(hero.currentStamina, 10.f, 1e-3f);
    frames(50);
    EXPECT_FLOAT_EQ(hero.currentStamina, 10.f) << "never above the maximum";
}

/// Enemies that stand still and take many blows, for the blows' own rules.
class HeroBlowsTest : public HeroControllerTest {
  protected:
    // With a sight radius of 0 the enemy does not go for the hero and stays where the test put it,
    // so distances and angles hold. The health of 1000 lets it outlive the blows and is the figure
    // taken() counts down from; change both together.
    EnemyAI& dummy(const std::string& name, glm::vec3 at) {
        EnemyAI& e = enemy(name, at);
        e.health = 1000.f;
        e.sightRadius = 0.f;
        return e;
    }
    // The button is down for a single frame, and the wait after it lets two calls in a row count
    // as two separate blows.
    void strike(const char* button) {
        input.pressButton(button);
        frames(1);
        input.releaseButton(button);
        frames(20); // past the blow interval
    }
    static float taken(const EnemyAI& e) { return 1000.f - e.health; }
};

// The hero stands at the origin facing +Z. Both behind (0.5 away) and wide (about 0.95) are closer
// than nearest (about 1.08), so the punch must rule enemies out by angle before it picks by
// distance. The last one, far, is straight ahead but out of reach at 2.5.
TEST_F(HeroBlowsTest, APunchLandsOnlyOnTheNearestEnemyWithinReachAndArc) {
    EnemyAI& second = dummy("second", {0, 0, 1.5f});
    EnemyAI& nearest = dummy("nearest", {0.4f, 0, 1.f}); // about 22 degrees off the facing
    EnemyAI& behind = dummy("behind", {0, 0, -0.5f});
    EnemyAI& wide = dummy("wide", {0.9f, 0, 0.3f}); // nearer, but 72 degrees off
    EnemyAI& far = dummy("far", {0, 0, 2.5f});
    strike("Punch");
    EXPECT_FLOAT_EQ(taken(nearest), hero.punchDamage);
    for (EnemyAI* e : {&second, &behind, &wide, &far})
        EXPECT_FLOAT_EQ(taken(*e), 0.f) << e->object().name();
    // With its object inactive the first target drops out, and the blow on second also shows that
    // 1.5 is within a punch's reach.
    nearest.object().setActive(false);
    strike("Punch");
    EXPECT_FLOAT_EQ(taken(second), hero.punchDamage) << "the next nearest, once the first is gone";
}

TEST_F(HeroBlowsTest, AnEnemySwitchedOffIsNoTargetUntilItIsSwitchedOnAgain) {
    EnemyAI& near = dummy("near", {0, 0, 0.8f});
    EnemyAI& next = dummy("next", {0, 0, 1.2f});
    // Only the component is switched off here, while its object stays active; further down it is
    // the object that goes off and on. Either way the enemy must stop being a target and become
    // one again.
    near.setEnabled(false);
    strike("Punch");
    EXPECT_FLOAT_EQ(taken(near), 0.f);
    EXPECT_FLOAT_EQ(taken(next), hero.punchDamage);
    near.setEnabled(true);
    strike("Punch");
    EXPECT_FLOAT_EQ(taken(near), hero.punchDamage);
    near.object().setActive(false);
    near.object().setActive(true);
    strike("Punch");
    EXPECT_FLOAT_EQ(taken(near), 2 * hero.punchDamage) << "and so is one whose object comes back";
    EXPECT_FLOAT_EQ(taken(next), hero.punchDamage);
}

// offside is about 1.34 away and so nearer than ahead at 2.0, but its angle puts it outside the
// kick's narrower arc. ahead and alsoAhead are both about 3 degrees off, so distance alone decides
// between them.
TEST_F(HeroBlowsTest, AKickReachesFurtherButOnlyStraightAhead) {
    EnemyAI& offside = dummy("offside", {0.6f, 0, 1.2f}); // 27 degrees off: a punch's, not a kick's
    EnemyAI& ahead = dummy("ahead", {0.1f, 0, 2.f});
    EnemyAI& alsoAhead = dummy("alsoAhead", {-0.1f, 0, 2.1f});
    strike("Kick");
    EXPECT_FLOAT_EQ(taken(ahead), hero.kickDamage);
    EXPECT_FLOAT_EQ(taken(offside), 0.f);
    EXPECT_FLOAT_EQ(taken(alsoAhead), 0.f) << "one kick, one enemy";
}

TEST_F(HeroBlowsTest, EachLandedBlowGivesItsFeedbackOnceAndAMissNone) {
    // The recorder exists only in this test, so registering the kit components does not cover it;
    // it is added here to make its operations known by name.
    registry.add<HitRecorder>("HitRecorder");
    auto& recorder = heroObject.addComponent<HitRecorder>();
    // Four blows move the target from 1.0 to 1.4, still inside the 1.5 at which a punch is known
    // to land.
    hero.knockBack = 0.1f; // so that every blow still reaches
    EnemyAI& target = dummy("target", {0, 0, 1.f});
    SceneObject& flash = engine.createObject("flash", &target.object());
    flash.setActive(false);
    target.hitFlash = &flash;
    // Written out instead of using strike(), because the flash has to be looked at between the
    // blow and the wait. Punches change hands, right then left, and the one after the kick is a
    // right again.
    for (const char* button : {"Punch", "Punch", "Kick", "Punch"}) {
        input.pressButton(button);
        frames(1);
        EXPECT_TRUE(flash.activeSelf()) << button << ": the flash shows as the blow lands";
        input.releaseButton(button);
        frames(20);
        EXPECT_FALSE(flash.activeSelf()) << "and is gone a moment later";
    }
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"RightPunch", "LeftPunch", "Kick", "RightPunch"}));
    EXPECT_NEAR(target.transform().position().z, 1.f + 4 * hero.knockBack, 1e-2f)
        << "each blow knocks it back";

    // Both buttons go down before the one frame runs, so the controller meets them together. The
    // count goes from four to five, not six.
    input.pressButton("Punch");
    input.pressButton("Kick");
    frames(1);
    EXPECT_EQ(recorder.heard.size(), 5u) << "a second button in the same swing is no second blow";
    target.object().setActive(false);
    strike("Punch");
    strike("Kick");
    EXPECT_EQ(recorder.heard.size(), 5u) << "a swing at nothing sounds no hit";
}

TEST_F(HeroControllerTest, WalksRelativeToWhereTheCameraFaces) {
    SceneObject& camera = engine.createObject("camera");
    hero.view = &camera;
    // A yaw of 90 turns the camera from +Z to +X, so forward input leads to +X and right input to
    // -Z. In the last case the camera faces -X and the input is backwards, which gives +X again.
    const struct {
        float cameraYaw, h, v;
        glm::vec3 way;
    } cases[] = {
        {0.f, 0.f, 1.f, {0, 0, 1}},    {90.f, 0.f, 1.f, {1, 0, 0}},   {90.f, 1.f, 0.f, {0, 0, -1}},
        {180.f, 1.f, 0.f, {-1, 0, 0}}, {-90.f, 0.f, -1.f, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // Pitched down as a follow camera is: only its facing on the ground counts.
        camera.transform().setEulerAngles({30.f, c.cameraYaw, 0.f});
        // Only the position is reset, so the distance is measured from the origin in each case.
        // The facing carries over from the case before, and the hero has to turn within the
        // second.
        heroObject.transform().setPosition({0, 0, 0});
        input.setAxis("Horizontal", c.h);
        input.setAxis("Vertical", c.v);
        frames(50);
        const glm::vec3 moved = heroObject.transform().position();
        // If the camera's 30 degree pitch were left in the direction, a forward step would shrink
        // to about 0.87 of its length and miss the expected point.
        EXPECT_NEAR(glm::distance(moved, c.way * hero.walkSpeed), 0.f, 1e-2f)
            << c.cameraYaw << ": " << c.h << ", " << c.v;
        EXPECT_NEAR(glm::dot(heroObject.transform().forward(), c.way), 1.f, 1e-4f) << "it faces its way";
    }
}

TEST_F(HeroControllerTest, EachDeathIsReportedOnce) {
    // Changing the maximum alone does not fill the health; revive() brings it to 20. The first
    // blow then leaves 5, the second kills, and the third must neither report again nor take the
    // health below 0.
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
    // Reviving also makes the hero's death reportable again, so this second death adds a second
    // entry.
    hero.takeDamage(25.f);
    EXPECT_EQ(reports, (std::vector<std::string>{"hero", "hero"}));
}

} // namespace
} // namespace sky
