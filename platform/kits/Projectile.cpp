/*
 * Launches a thrown object through its Body and turns its first trigger contact outside the hero
 * into damage and removal.
 */
#include "platform/kits/Projectile.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/kits/EnemyAI.h"
#include "platform/physics/Body.h"

namespace sky {

namespace {
bool partOfHero(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->compareTag("Player")) return true;
    return false;
}
} // namespace

void Projectile::onCreate() {
    if (Body* body = object().getComponent<Body>()) body->velocity = transform().forward() * speed;
}

void Projectile::onTriggerEnter(SceneObject& other) {
    // A projectile meeting two things in one step hits only the first.
    if (spent_ || partOfHero(other)) return;
    // Set before the damage call, so a further contact reported before the engine removes the
    // object stops at the check above.
    spent_ = true;
    // A disabled enemy takes no damage but still uses the projectile up.
    if (EnemyAI* enemy = other.getComponent<EnemyAI>(); enemy && enemy->enabled())
        enemy->takeDamage(damage, &object());
    engine().destroy(object());
}

void Projectile::describe(ComponentDescription<Projectile>& d) {
    d.field("speed", &Projectile::speed).field("damage", &Projectile::damage);
}

} // namespace sky
