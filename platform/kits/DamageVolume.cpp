#include "platform/kits/DamageVolume.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentDescription.h"
#include "platform/kits/EnemyAI.h"

namespace sky {

void DamageVolume::hurt(SceneObject& other) {
    if (EnemyAI* enemy = other.getComponent<EnemyAI>(); enemy && enemy->enabled())
        enemy->takeDamage(damagePerSecond * time().fixedDeltaTime, &object());
}

void DamageVolume::describe(ComponentDescription<DamageVolume>& d) {
    d.field("damagePerSecond", &DamageVolume::damagePerSecond);
}

} // namespace sky
