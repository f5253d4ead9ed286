#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/ObjectTemplate.h"

#include <memory>

namespace sky {

class HeroController;

/// An enemy of the character kit: it chases the hero (the object tagged "Player") once the
/// hero is within sightRadius, hits it in reach at most once per attackCooldown seconds of game
/// time, and may fire lasers at it: a copy of laserTemplate every laserInterval seconds, sent
/// at laserSpeed through the copy's Body. At 0 health it dies once: the death is reported,
/// it stops, and its object is removed removeDelay seconds later.
class EnemyAI : public Component {
  public:
    // Designer-set.
    float health = 30.f;
    float sightRadius = 12.f;
    float moveSpeed = 2.5f;
    float attackReach = 1.5f;
    float attackDamage = 5.f;
    float attackCooldown = 1.5f;
    std::shared_ptr<const ObjectTemplate> laserTemplate;
    /// Seconds between lasers; 0 never fires.
    float laserInterval = 0.f;
    float laserSpeed = 15.f;
    float removeDelay = 2.f;

    [[nodiscard]] bool isDead() const { return dead_; }
    /// The one way enemies are hurt: blows, flames and projectiles. source may be null.
    void takeDamage(float amount, SceneObject* source);

    static void describe(ComponentDescription<EnemyAI>& d);

  protected:
    void onUpdate() override;

  private:
    [[nodiscard]] HeroController* heroInSight();
    void approach(HeroController& hero);
    void fireLaser(const HeroController& hero);

    bool dead_ = false;
    double nextHit_ = 0.0;
    double nextLaser_ = -1.0;
};

} // namespace sky
