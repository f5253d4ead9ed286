/*
 * Checks how lasers and projectiles meet the hero, enemies and walls. Shots come either straight
 * from a template or from an enemy set up to fire at intervals, and the tests follow them by the
 * name of the cloned object. A laser passes through the hero and is stopped by a wall, while a
 * projectile is used up by the first enemy or wall it meets. Health afterwards shows how often a
 * shot did harm.
 */
#include "AbilityArena.h"

#include "platform/data/JsonTemplate.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/physics/BoxCollider.h"

namespace sky::test {
namespace {

class LaserAndProjectileTest : public AbilityArena {
  protected:
    std::shared_ptr<const ObjectTemplate> resource(const std::string& path) {
        return runtime->resources().get<ObjectTemplate>(path);
    }
    // The size defaults to a cube of one unit. The block has neither tag nor layer set here, so a
    // caller that needs them sets them afterwards.
    SceneObject& block(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.f)) {
        SceneObject& o = runtime.engine().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // With a sight radius of 0 the enemy does not go after the hero and stays where the shot is
    // aimed.
    EnemyAI& enemy(const std::string& name, glm::vec3 at) {
        SceneObject& o = block(name, at);
        o.setTag("Enemy");
        auto& ai = o.addComponent<EnemyAI>();
        ai.sightRadius = 0.f;
        return ai;
    }
    /// An enemy that stands at (0, 0, 8) and fires a laser at 15 every `interval` seconds.
    EnemyAI& sniper(float interval) {
        SceneObject& shooter = runtime.engine().createObject("Shooter");
        shooter.setTag("Enemy");
        shooter.transform().setPosition({0, 0, 8});
        auto& ai = shooter.addComponent<EnemyAI>();
        ai.moveSpeed = 0.f;
        ai.laserTemplate = resource("Laser");
        ai.laserInterval = interval;
        ai.laserSpeed = 15.f;
        return ai;
    }
    // Null while no shot is in flight. A spent laser kept for the next shot is not found either,
    // which the tests use to tell shots apart.
    SceneObject* laser() { return runtime.engine().findByName("Laser(Clone)"); }
    SceneObject* projectile() { return runtime.engine().findByName("Projectile(Clone)"); }
};

TEST_F(LaserAndProjectileTest, ALaserPassesTheHeroAndLayerEightAndEndsWhollyAtAnythingElse) {
    // Either the tag "Player" or layer 8 is enough to let the laser through; it takes neither to
    // stop it.
    const struct {
        const char* tag;
        int layer;
        bool kept;
    } cases[] = {{"Player", 0, true},
                 {"Untagged", 8, true},
                 {"Player", 8, true},
                 {"Untagged", 0, false},
                 {"Enemy", 7, false}};
    enter(1);
    for (const auto& [tag, layer, kept] : cases) {
        // The obstacle and the shot share one spot, away from the hero, so they overlap from the
        // first frame.
        SceneObject& obstacle = block("Obstacle", {20, 0, 20});
        obstacle.setTag(tag);
        obstacle.setLayer(layer);
        SceneObject* shot =
            runtime.engine().instantiate(*resource("Laser"), {20, 0, 20}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(shot, nullptr);
        // These references turn false when the object is destroyed, where the plain pointer would
        // dangle. Root and beam are held separately to show that neither is left behind alone.
        const Ref<SceneObject> root = shot;
        const Ref<SceneObject> beam = shot->child("Beam");
        runtime.frames(3);
        EXPECT_EQ(bool(root), kept) << tag << " on layer " << layer;
        EXPECT_EQ(bool(beam), kept) << tag << " on layer " << layer;
        // Obstacle and surviving shot are removed, and a frame is run, so that the next case meets
        // just its own pair.
        if (root) runtime.engine().destroy(*root);
        runtime.engine().destroy(obstacle);
        runtime.frames(1);
    }
}

TEST_F(LaserAndProjectileTest, AnEnemysLaserFliesThroughTheHeroHurtingItOnceUntilTheWallBehind) {
    enter(1);
    auto& hero = *runtime.engine().findWithTag("Player")->getComponent<HeroController>();
    block("Wall", {0, 1, -4}, {10, 4, 1});
    sniper(1.f);
    // The first shot comes one interval after the hero is in sight.
    runtime.run(1.0625f);
    // 1.0625 s are 68 frames: 64 for the interval and four to spare.
    ASSERT_NE(laser(), nullptr);
    bool passedTheHero = false;
    // At speed 15 the way from z = 8 to the wall's face at -3.5 takes about 0.77 s, less than the
    // 64 frames allowed.
    for (int i = 0; i < 64 && laser(); ++i) {
        passedTheHero = passedTheHero || laser()->transform().position().z < 0.f;
        runtime.frames(1);
    }
    EXPECT_TRUE(passedTheHero);
    EXPECT_EQ(laser(), nullptr);
    // The laser overlaps the hero for several frames but takes its 20 health once.
    EXPECT_EQ(hero.currentHealth, static_cast<float>(hero.maxHealth) - 20.f);
}

TEST_F(LaserAndProjectileTest, ASpentLaserFiredAgainFliesAndHurtsAsANewOne) {
    enter(1);
    auto& hero = *runtime.engine().findWithTag("Player")->getComponent<HeroController>();
    block("Wall", {0, 1, -4}, {10, 4, 1});
    sniper(1.5f);
    // Each shot ends at the wall before the next is fired: a new one shows where none was.
    std::vector<const SceneObject*> shots;
    const SceneObject* before = nullptr;
    // 240 frames are 3.75 s, room for two shots at an interval of 1.5 s.
    for (int i = 0; i < 240; ++i) {
        runtime.frames(1);
        const SceneObject* now = laser();
        if (now && !before) {
            shots.push_back(now);
            // A reused laser that kept its old position would show up near the wall at z = -4
            // instead.
            EXPECT_GT(now->transform().position().z, 5.f) << "from the muzzle";
        }
        before = now;
    }
    ASSERT_GE(shots.size(), 2u);
    // The same address means that the object was used again rather than created anew.
    EXPECT_EQ(shots[0], shots[1]) << "the first laser, kept, is the second shot";
    EXPECT_EQ(hero.currentHealth,
              static_cast<float>(hero.maxHealth) - 20.f * static_cast<float>(shots.size()))
        << "each shot hurts the hero once";
    EXPECT_EQ(laser(), nullptr) << "and ends at the wall";
}

TEST_F(LaserAndProjectileTest, AWallBetweenTheSniperAndTheHeroTakesTheLaser) {
    enter(1);
    auto& hero = *runtime.engine().findWithTag("Player")->getComponent<HeroController>();
    block("Cover", {0, 1, 3}, {4, 4, 1});
    sniper(0.5f);
    // Counted because the health check alone would also pass if nothing had been fired.
    int framesWithALaser = 0;
    for (int i = 0; i < 192; ++i) {
        runtime.frames(1);
        if (laser()) ++framesWithALaser;
    }
    EXPECT_GT(framesWithALaser, 0) << "the sniper fired";
    EXPECT_EQ(hero.currentHealth, static_cast<float>(hero.maxHealth));
}

TEST_F(LaserAndProjectileTest, AProjectileHurtsTheFirstEnemyItMeetsAndGoesWithTheHit) {
    enter(1);
    // Both enemies stand in the line of flight. The far one keeps its health because the
    // projectile is gone after the first hit.
    EnemyAI& near = enemy("Near", {0, 0, 4});
    EnemyAI& far = enemy("Far", {0, 0, 6});
    // Thrown from inside the hero, which it flies through.
    runtime.engine().instantiate(*resource("Projectile"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    runtime.run(1.f);
    EXPECT_TRUE(near.isDead());
    EXPECT_FALSE(far.isDead());
    EXPECT_EQ(far.health, 30.f);
    EXPECT_EQ(projectile(), nullptr);
}

TEST_F(LaserAndProjectileTest, AProjectileEndsHarmlesslyAtAWall) {
    enter(1);
    // The wall fills z from 2.5 to 3.5, so the projectile must end there to spare the enemy at 5.
    block("Wall", {0, 0, 3}, {4, 4, 1});
    EnemyAI& behind = enemy("Behind", {0, 0, 5});
    runtime.engine().instantiate(*resource("Projectile"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    runtime.run(1.f);
    EXPECT_EQ(behind.health, 30.f);
    EXPECT_EQ(projectile(), nullptr);
}

} // namespace
} // namespace sky::test
