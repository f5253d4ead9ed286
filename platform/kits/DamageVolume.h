#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Hurts the enemies inside its object's trigger volume (a flame jet, say) through
/// EnemyAI::takeDamage: damagePerSecond of game time, dealt at each fixed step from the step
/// they enter. Nothing is dealt while its collider is disabled or its object inactive.
///
/// It may also hurt the hero (HeroController::takeDamage): heroHit, once in the volume's life
/// (a kept shot's begins again with rearm()),
/// the first time its trigger volume takes the hero in or its solid collider touches it (an
/// enemy's shot, say, which flies on through the hero).
class DamageVolume : public Component {
  public:
    // Designer-set.
    float damagePerSecond = 20.f;
    float heroHit = 0.f;

    /// A kept shot fired again: its hit on the hero is still to come, as a new copy's would be.
    void rearm() { heroHitDealt_ = false; }

    static void describe(ComponentDescription<DamageVolume>& d);

  protected:
    void onTriggerEnter(SceneObject& other) override { hurt(other); }
    void onTriggerStay(SceneObject& other) override { hurt(other); }
    void onContact(const Contact& contact) override;

  private:
    void hurt(SceneObject& other);
    void hitHero(SceneObject& other);

    bool heroHitDealt_ = false;
};

} // namespace sky
