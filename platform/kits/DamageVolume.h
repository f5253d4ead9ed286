#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Hurts the enemies inside its object's trigger volume (a flame jet, say) through
/// EnemyAI::takeDamage: damagePerSecond of game time, dealt at each fixed step from the step
/// they enter. Nothing is dealt while its collider is disabled or its object inactive.
class DamageVolume : public Component {
  public:
    // Designer-set.
    float damagePerSecond = 20.f;

    static void describe(ComponentDescription<DamageVolume>& d);

  protected:
    void onTriggerEnter(SceneObject& other) override { hurt(other); }
    void onTriggerStay(SceneObject& other) override { hurt(other); }

  private:
    void hurt(SceneObject& other);
};

} // namespace sky
