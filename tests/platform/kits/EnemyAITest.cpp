#include "KitTestWorld.h"
#include "TestTemplate.h"

#include "platform/physics/Body.h"

namespace sky {
namespace {

class EnemyAITest : public test::KitTestWorld {};

TEST_F(EnemyAITest, ChasesTheHeroOnlyWithinSight) {
    EnemyAI& near = enemy("near", {0, 0, 8});
    EnemyAI& far = enemy("far", {0, 0, -20});
    near.sightRadius = far.sightRadius = 10.f;
    near.moveSpeed = far.moveSpeed = 2.f;
    frames(50);
    EXPECT_NEAR(near.transform().position().z, 6.f, 1e-3f);
    EXPECT_NEAR(near.transform().forward().z, -1.f, 1e-5f) << "it faces the hero";
    EXPECT_FLOAT_EQ(far.transform().position().z, -20.f);
    frames(200);
    EXPECT_NEAR(near.transform().position().z, near.attackReach, 1e-3f) << "it stops in reach";
}

TEST_F(EnemyAITest, HitsTheHeroInReachOncePerCoolDown) {
    EnemyAI& e = enemy("e", {0, 0, 1});
    e.attackDamage = 10.f;
    e.attackCooldown = 1.f;
    frames(1);
    EXPECT_FLOAT_EQ(hero.currentHealth, 90.f);
    frames(48);
    EXPECT_FLOAT_EQ(hero.currentHealth, 90.f);
    frames(3);
    EXPECT_FLOAT_EQ(hero.currentHealth, 80.f);
    engine.time().timeScale = 0.f;
    frames(200);
    EXPECT_FLOAT_EQ(hero.currentHealth, 80.f) << "the cool-down runs in game time";
}

TEST_F(EnemyAITest, DiesOnceWithOneReportAndIsRemovedLater) {
    EnemyAI& e = enemy("e", {0, 0, 5});
    e.health = 20.f;
    e.removeDelay = 1.f;
    Ref<SceneObject> object = &e.object();
    e.takeDamage(15.f, &heroObject);
    EXPECT_TRUE(reports.empty());
    e.takeDamage(15.f, nullptr);
    e.takeDamage(15.f, nullptr);
    EXPECT_EQ(reports, (std::vector<std::string>{"enemy e"}));
    EXPECT_TRUE(e.isDead());
    frames(10);
    EXPECT_FLOAT_EQ(e.transform().position().z, 5.f) << "the dead do not chase";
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
    auto laser = std::make_shared<test::TestTemplate>(
        "Laser", [](SceneObject& o) { o.addComponent<Body>().useGravity = false; });
    EnemyAI& e = enemy("gunner", {0, 0, 10});
    e.sightRadius = 20.f;
    e.moveSpeed = 0.f;
    e.laserTemplate = laser;
    e.laserInterval = 1.f;
    e.laserSpeed = 10.f;
    frames(49);
    EXPECT_EQ(engine.findByName("Laser(Clone)"), nullptr);
    frames(3);
    SceneObject* shot = engine.findByName("Laser(Clone)");
    ASSERT_NE(shot, nullptr);
    const glm::vec3 velocity = shot->getComponent<Body>()->velocity;
    EXPECT_NEAR(glm::length(velocity), 10.f, 1e-3f);
    EXPECT_LT(velocity.z, -9.f) << "towards the hero";
    frames(52);
    EXPECT_EQ(engine.findComponents<Body>().size(), 2u) << "a second shot one interval later";
}

} // namespace
} // namespace sky
