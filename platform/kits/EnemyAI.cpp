#include "platform/kits/EnemyAI.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/KitEvents.h"
#include "platform/physics/Body.h"

namespace sky {

void EnemyAI::describe(ComponentDescription<EnemyAI>& d) {
    d.field("health", &EnemyAI::health).field("sightRadius", &EnemyAI::sightRadius);
    d.field("moveSpeed", &EnemyAI::moveSpeed).field("attackReach", &EnemyAI::attackReach);
    d.field("attackDamage", &EnemyAI::attackDamage).field("attackCooldown", &EnemyAI::attackCooldown);
    d.field("laserTemplate", &EnemyAI::laserTemplate).field("laserInterval", &EnemyAI::laserInterval);
    d.field("laserSpeed", &EnemyAI::laserSpeed).field("removeDelay", &EnemyAI::removeDelay);
}

void EnemyAI::takeDamage(float amount, SceneObject*) {
    if (dead_ || amount <= 0.f) return;
    health = std::max(0.f, health - amount);
    if (health > 0.f) return;
    dead_ = true;
    if (auto* events = engine().service<KitEvents>()) events->reportEnemyDied(object());
    engine().destroy(object(), removeDelay);
}

HeroController* EnemyAI::heroInSight() {
    SceneObject* hero = engine().findWithTag("Player");
    auto* controller = hero ? hero->getComponent<HeroController>() : nullptr;
    if (!controller || controller->isDead()) return nullptr;
    const float distance = glm::length(hero->transform().position() - transform().position());
    return distance <= sightRadius ? controller : nullptr;
}

void EnemyAI::onUpdate() {
    if (dead_) return;
    HeroController* hero = heroInSight();
    if (!hero) return;
    approach(*hero);
    if (laserTemplate && laserInterval > 0.f) fireLaser(*hero);
}

void EnemyAI::approach(HeroController& hero) {
    const glm::vec3 target = hero.transform().position();
    const glm::vec3 offset = target - transform().position();
    const float distance = glm::length(offset);
    transform().lookAt({target.x, transform().position().y, target.z});
    if (distance > attackReach) {
        const float step = std::min(moveSpeed * time().deltaTime, distance - attackReach);
        transform().translate(offset / distance * step);
        return;
    }
    if (engine().time().gameTime < nextHit_) return;
    nextHit_ = engine().time().gameTime + attackCooldown;
    hero.takeDamage(attackDamage);
}

void EnemyAI::fireLaser(const HeroController& hero) {
    const double now = engine().time().gameTime;
    if (nextLaser_ < 0.0)
        nextLaser_ = now + laserInterval; // the first shot comes one interval after sighting
    if (now < nextLaser_) return;
    nextLaser_ = now + laserInterval;
    const glm::vec3 muzzle = transform().position() + transform().forward() + glm::vec3(0, 1, 0);
    const glm::vec3 direction = glm::normalize(hero.transform().position() + glm::vec3(0, 1, 0) - muzzle);
    SceneObject* laser = engine().instantiate(*laserTemplate, muzzle, transform().rotation());
    if (!laser) return;
    laser->transform().lookAt(muzzle + direction);
    if (auto* body = laser->getComponentInChildren<Body>()) body->velocity = direction * laserSpeed;
}

} // namespace sky
