/*
 * Plays out fights between enemies and the hero frame by frame and checks the enemies' modes,
 * their positions and the damage done. An enemy goes from Idle to Chase when it sees the hero,
 * then through WindUp to a strike and Recover, and returns home when it gives up. Attackers share
 * a turn, so what one enemy does can depend on the others. Frames last 0.02 seconds; the frame
 * counts are chosen to fall just before or just after a timer runs out. The hero stands at the
 * origin unless a test moves him.
 */
#include "KitTestWorld.h"
#include "TestTemplate.h"

#include "platform/physics/Body.h"

namespace sky {
namespace {

class EnemyAITest : public test::KitTestWorld {};

TEST_F(EnemyAITest, ChasesTheHeroWithinSightAndGivesUpBeyondItsRange) {
    EnemyAI& near = enemy("near", {0, 0, 8});
    EnemyAI& far = enemy("far", {0, 0, -20});
    near.sightRadius = far.sightRadius = 10.f;
    near.moveSpeed = far.moveSpeed = 2.f;
    // One second at 2 units a second brings the near enemy from 8 to 6, while the far one at 20 is
    // outside its sight of 10.
    frames(50);
    EXPECT_NEAR(near.transform().position().z, 6.f, 1e-3f);
    EXPECT_NEAR(near.transform().forward().z, -1.f, 1e-5f) << "it faces the hero";
    EXPECT_FLOAT_EQ(far.transform().position().z, -20.f);
    frames(200);
    EXPECT_LE(near.transform().position().z, near.attackReach) << "it closes in to reach";
    // Two radii is the distance at which the two bodies would touch.
    EXPECT_GE(near.transform().position().z, 2.f * near.radius) << "but not onto the hero";

    heroObject.transform().setPosition({0, 0, 40}); // flown off, beyond 15
    frames(1);
    EXPECT_EQ(near.mode(), EnemyAI::Mode::Return);
    // Six seconds allow 12 units of walking, more than the way back to z 8.
    frames(300);
    EXPECT_NEAR(near.transform().position().z, 8.f, 0.06f) << "back where it stood";
    EXPECT_EQ(near.mode(), EnemyAI::Mode::Idle);
}

TEST_F(EnemyAITest, UnderAGroupThatMovesAndTurnsItChasesAndFacesTheHeroInTheWorld) {
    SceneObject& group = engine.createObject("group"); // at the origin, as a level's group is
    EnemyAI& e = enemy("e", {0, 0, 0});
    e.object().setParent(&group, false);
    // Set after the parenting, so this local place is the one that counts. It is 5 units from the
    // hero, within sight.
    e.object().transform().setLocalPosition({3, 0, 4});
    e.sightRadius = 10.f;
    // Gives the enemy three seconds to arrive, then checks distance and facing in world terms. The
    // hero is at the origin, so the enemy's negated position points at him.
    const auto closesIn = [&](const char* when) {
        frames(150);
        const glm::vec3 at = e.transform().position();
        EXPECT_LE(glm::length(at), e.attackReach + e.radius + 0.3f) << when;
        EXPECT_GT(glm::dot(e.transform().forward(), glm::normalize(-at)), 0.999f)
            << when << ": it faces the hero";
    };
    closesIn("at first");
    // The group moves and turns in the middle of the fight, carrying the enemy off.
    group.transform().setPosition({0, 0, -5});
    // Local and world directions now differ by a quarter turn, so chasing or facing in the group's
    // axes would go visibly sideways.
    group.transform().setEulerAngles({0, 90, 0});
    closesIn("after its group moved");
}

TEST_F(EnemyAITest, WindsUpBeforeEachStrikeAndRestsBetween) {
    EnemyAI& e = enemy("e", {0, 0, 1});
    e.attackDamage = 10.f;
    e.windUp = 0.6f;
    e.attackCooldown = 1.f;
    // At 1 unit the hero is already within reach, so the wind-up begins in the very first frame
    // with no chase before it.
    frames(1);
    EXPECT_EQ(e.mode(), EnemyAI::Mode::WindUp);
    // The wind-up of 0.6 seconds is 30 frames. This makes 29, just short of the strike, and the
    // next 3 carry it past.
    frames(28);
    EXPECT_FLOAT_EQ(hero.currentHealth, 100.f) << "no damage during the wind-up";
    frames(3);
    EXPECT_FLOAT_EQ(hero.currentHealth, 90.f);
    EXPECT_EQ(e.mode(), EnemyAI::Mode::Recover);
    // A rest of 50 frames and a wind-up of 30 put the second strike about 80 frames after the
    // first, near frame 110. This stops at 107, and the 10 frames after it reach 117.
    frames(75); // the rest and most of the next wind-up
    EXPECT_FLOAT_EQ(hero.currentHealth, 90.f);
    frames(10);
    EXPECT_FLOAT_EQ(hero.currentHealth, 80.f);
    // With game time stopped, 200 frames would otherwise be enough for further strikes.
    engine.time().timeScale = 0.f;
    frames(200);
    EXPECT_FLOAT_EQ(hero.currentHealth, 80.f) << "wind-ups and rests run in game time";
}

TEST_F(EnemyAITest, ABlowBreaksTheWindUpAndAStepBackOutOfReachDodgesTheStrike) {
    EnemyAI& e = enemy("e", {0, 0, 1});
    frames(10);
    // Lands 10 frames into the wind-up, which must be dropped rather than resumed later.
    e.takeHit(1.f, &heroObject, {0, 0, 0.2f});
    EXPECT_EQ(e.mode(), EnemyAI::Mode::Chase);
    frames(30); // past the stagger, into the next wind-up
    ASSERT_EQ(e.mode(), EnemyAI::Mode::WindUp) << "it winds up anew";
    // Moves the hero out of reach while the wind-up is running, so the strike has to test the
    // distance when it lands and not when it began.
    heroObject.transform().setPosition({0, 0, -3});
    frames(40);
    EXPECT_FLOAT_EQ(hero.currentHealth, 100.f);
}

TEST_F(EnemyAITest, ChasersTakeTurnsAndKeepApartAroundTheHero) {
    std::vector<EnemyAI*> squad;
    for (int i = 0; i < 5; ++i) {
        // All from nearly one spot, as a crowd coming down a street.
        squad.push_back(&enemy("e" + std::to_string(i), {0.01f * static_cast<float>(i), 0, 6}));
        // Small enough that the hero lives through the five seconds, since enemies leave a dead
        // hero alone.
        squad.back()->attackDamage = 0.1f;
    }
    for (int step = 0; step < 250; ++step) {
        frames(1);
        int attacking = 0;
        for (const EnemyAI* e : squad)
            attacking += e->mode() == EnemyAI::Mode::WindUp || e->mode() == EnemyAI::Mode::Recover;
        // Asserted after every frame, because two overlapping attacks might last only briefly.
        // Resting after a strike counts as still holding the turn.
        ASSERT_LE(attacking, 1) << "one attacks at a time, frame " << step;
    }
    for (std::size_t i = 0; i < squad.size(); ++i)
        for (std::size_t j = i + 1; j < squad.size(); ++j) {
            const float apart =
                glm::distance(squad[i]->transform().position(), squad[j]->transform().position());
            // Allows the bodies to overlap by 5 percent, as a crowd pressing in is never spaced
            // exactly.
            EXPECT_GE(apart, 2.f * squad[i]->radius * 0.95f) << i << " and " << j;
        }
    float nearest = 100.f;
    for (const EnemyAI* e : squad)
        nearest = std::min(nearest, glm::length(e->transform().position()));
    EXPECT_LE(nearest, squad.front()->attackReach) << "one has come in to strike";
    EXPECT_LT(hero.currentHealth, 100.f);
}

TEST_F(EnemyAITest, AHeroFlownOutOfReachIsNotStruckAndTheTurnGoesToOneThatCanStrike) {
    // The damages tell the attackers apart: one blow of 40 would leave the hero at 60, while the
    // raider's blows take 1 each. Health between 90 and 100 therefore means that only the raider
    // struck.
    EnemyAI& guard = enemy("guard", {0, 0, 1.2f});
    guard.attackDamage = 40.f;
    // On a roof 4 up: out of reach of a hero on the ground, so it waits for him to come up.
    EnemyAI& raider = enemy("raider", {0, 4, 2.5f});
    raider.attackDamage = 1.f;
    frames(1);
    ASSERT_EQ(guard.mode(), EnemyAI::Mode::WindUp);
    EXPECT_EQ(raider.mode(), EnemyAI::Mode::Idle);
    input.pressButton("Jump"); // up level with the roof during the guard's wind-up
    frames(50);
    input.releaseButton("Jump");
    ASSERT_NEAR(heroObject.transform().position().y, 4.f, 0.1f);
    frames(100);
    EXPECT_LT(hero.currentHealth, 100.f) << "the raider took the turn and struck";
    EXPECT_GT(hero.currentHealth, 90.f) << "the guard below never hit";
    // The guard must not keep winding up at a hero it cannot reach, as that would hold the turn
    // the raider needs.
    EXPECT_NE(guard.mode(), EnemyAI::Mode::WindUp);

    // Takes the raider out of the fight, so the blow expected at the end can come only from the
    // guard.
    raider.takeDamage(100.f, nullptr);
    frames(250);
    EXPECT_EQ(guard.mode(), EnemyAI::Mode::Idle) << "it gave up waiting below and went home";
    EXPECT_NEAR(guard.transform().position().z, 1.2f, 0.06f);

    const float before = hero.currentHealth;
    input.pressButton("Fly Down");
    frames(75);
    input.releaseButton("Fly Down");
    ASSERT_FLOAT_EQ(heroObject.transform().position().y, 0.f);
    frames(20);
    // Exactly one blow of 40 is expected by now.
    EXPECT_FLOAT_EQ(hero.currentHealth, before - 40.f) << "landed within reach, he is struck again";
}

TEST_F(EnemyAITest, DiesOnceWithOneReportAndIsRemovedLater) {
    EnemyAI& e = enemy("e", {0, 0, 5});
    e.health = 20.f;
    e.removeDelay = 1.f;
    // Holds the object in a way that can be tested after its removal; the plain reference e must
    // not be used from then on.
    Ref<SceneObject> object = &e.object();
    e.takeDamage(15.f, &heroObject);
    EXPECT_TRUE(reports.empty());
    // The first blow left 5 of 20 health, so this one kills. The next falls on an enemy already
    // dead and must not add a second report.
    e.takeDamage(15.f, nullptr);
    e.takeDamage(15.f, nullptr);
    EXPECT_EQ(reports, (std::vector<std::string>{"enemy e"}));
    EXPECT_TRUE(e.isDead());
    frames(10);
    EXPECT_FLOAT_EQ(e.transform().position().z, 5.f) << "the dead do not chase";
    // Together with the 10 frames before, this is 1.1 seconds since the death, just past the
    // removal delay of 1.
    frames(45);
    EXPECT_FALSE(object);
}

TEST_F(EnemyAITest, LeavesADeadHeroAlone) {
    enemy("e", {0, 0, 3}).attackDamage = 10.f;
    hero.takeDamage(1000.f);
    frames(100);
    EXPECT_EQ(reports, (std::vector<std::string>{"hero"})) << "one death, however long the enemy stays";
    EXPECT_FLOAT_EQ(engine.findByName("e")->transform().position().z, 3.f) << "no chase after the hero died";
}

TEST_F(EnemyAITest, FiresLasersAtTheHeroAtItsInterval) {
    // Without gravity a shot keeps the velocity it was fired with, so speed and direction can
    // still be checked some frames later.
    auto laser = std::make_shared<test::TestTemplate>(
        "Laser", [](SceneObject& o) { o.addComponent<Body>().useGravity = false; });
    EnemyAI& e = enemy("gunner", {0, 0, 10});
    e.sightRadius = 20.f;
    // Keeps the gunner at its distance, so that the laser is its only attack.
    e.moveSpeed = 0.f;
    e.laserTemplate = laser;
    e.laserInterval = 1.f;
    e.laserSpeed = 10.f;
    // The interval of 1 second is 50 frames: no shot yet at 49, one by 52 and a second by 104.
    frames(49);
    EXPECT_EQ(engine.findByName("Laser(Clone)"), nullptr);
    frames(3);
    SceneObject* shot = engine.findByName("Laser(Clone)");
    ASSERT_NE(shot, nullptr);
    const glm::vec3 velocity = shot->getComponent<Body>()->velocity;
    EXPECT_NEAR(glm::length(velocity), 10.f, 1e-3f);
    EXPECT_LT(velocity.z, -9.f) << "towards the hero";
    frames(52);
    // Counts bodies because both shots have the same name and a search by name returns a single
    // object.
    EXPECT_EQ(engine.findComponents<Body>().size(), 2u) << "a second shot one interval later";
}

TEST_F(EnemyAITest, AGunnerShootsAHeroFlyingOutOfReachButDoesNotSeeOneFlownHigh) {
    auto laser = std::make_shared<test::TestTemplate>(
        "Laser", [](SceneObject& o) { o.addComponent<Body>().useGravity = false; });
    EnemyAI& e = enemy("gunner", {0, 0, 6});
    e.sightRadius = 10.f;
    e.laserTemplate = laser;
    e.laserInterval = 1.f;
    // Only 6 units away along the ground but about 30.6 in a straight line, beyond the sight of
    // 10. The 100 frames that follow would cover two firing intervals.
    heroObject.transform().setPosition({0, 30, 0});
    frames(100);
    EXPECT_EQ(e.mode(), EnemyAI::Mode::Idle) << "sight counts height";
    EXPECT_EQ(engine.findByName("Laser(Clone)"), nullptr);
    // Now about 7.8 away, which is within sight but still too high to strike. The 60 frames that
    // follow cover one interval.
    heroObject.transform().setPosition({0, 5, 0});
    frames(60);
    SceneObject* shot = engine.findByName("Laser(Clone)");
    ASSERT_NE(shot, nullptr) << "out of reach of its fists, not of its lasers";
    EXPECT_GT(shot->getComponent<Body>()->velocity.y, 0.f) << "up at the hero";
    EXPECT_FLOAT_EQ(hero.currentHealth, 100.f);
}

} // namespace
} // namespace sky
