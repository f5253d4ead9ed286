#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// A thrown object: it flies straight along the way it faces when it is made, at speed
/// through its Body, and its trigger volume ends the flight at the first thing it meets that
/// is not the hero (an object tagged "Player" or anything under one). An enemy met that
/// way takes damage through EnemyAI::takeDamage. The projectile is removed with the hit.
class Projectile : public Component {
  public:
    // Designer-set.
    float speed = 12.f;
    float damage = 30.f;

    static void describe(ComponentDescription<Projectile>& d);

  protected:
    void onCreate() override;
    void onTriggerEnter(SceneObject& other) override;

  private:
    bool spent_ = false;
};

} // namespace sky
