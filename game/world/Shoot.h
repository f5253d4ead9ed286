#pragma once

#include "platform/audio/AudioClipLoader.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"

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

    static void describe(ComponentDescription<Shoot>& d) {
        d.field("attackPoint", &Shoot::attackPoint)
            .field("attackTemplate", &Shoot::attackTemplate)
            .field("attackSnd", &Shoot::attackSnd);
    }

  private:
    [[nodiscard]] glm::vec3 listeningPoint() const;
};

} // namespace sky
