#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"

#include <memory>

namespace sky {

/// The hero's throw: a copy of the projectile template at the attack point, with its sound.
class Shoot : public Component {
  public:
    /// Where the projectile appears, and which way it faces.
    Ref<SceneObject> attackPoint;
    std::shared_ptr<const ObjectTemplate> attackTemplate;
    std::shared_ptr<const AudioClip> attackSnd;

    /// Throws one projectile once the throwing animation lets go of it. Started by the throw
    /// button, which hosts it.
    Routine ShootObject();

    static void describe(ComponentDescription<Shoot>& d);

  private:
    [[nodiscard]] glm::vec3 listeningPoint() const;
};

} // namespace sky
