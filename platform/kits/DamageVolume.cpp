/*
 * Trigger overlaps hurt enemies and the hero, solid contacts the hero alone; both paths meet in
 * hitHero(), whose flag lets one hit through until rearm().
 */
#include "platform/kits/DamageVolume.h"

#include "platform/core/Contact.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentDescription.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"

namespace sky {

void DamageVolume::hurt(SceneObject& other) {
    // Looked for on the touched object itself, not its parents. At 20 per second, a 0.02 s step
    // takes 0.4 health.
    if (EnemyAI* enemy = other.getComponent<EnemyAI>(); enemy && enemy->enabled())
        enemy->takeDamage(damagePerSecond * time().fixedDeltaTime, &object());
    hitHero(other);
}

void DamageVolume::onContact(const Contact& contact) {
    if (contact.other) hitHero(*contact.other);
}

void DamageVolume::hitHero(SceneObject& other) {
    if (heroHit <= 0.f || heroHitDealt_) return;
    // The hero's collider may sit on one of its children.
    for (SceneObject* o = &other; o; o = o->parent())
        if (auto* hero = o->getComponent<HeroController>()) {
            // Set before the damage is dealt, so that a call leading back here meanwhile finds the
            // hit already spent.
            heroHitDealt_ = true;
            hero->takeDamage(heroHit);
            return;
        }
}

void DamageVolume::describe(ComponentDescription<DamageVolume>& d) {
    d.field("damagePerSecond", &DamageVolume::damagePerSecond).field("heroHit", &DamageVolume::heroHit);
}

} // namespace sky
