#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <glm/glm.hpp>

namespace sky {

/// A thrown object: flies straight along a direction of its own frame, without gravity or
/// collisions, and is removed after a fixed time of game time.
class ThrowObject : public Component {
  public:
    float Speed = 20.f;
    glm::vec3 relativeDirection{0.f, 0.f, 1.f};
    float duration = 1.f;

    static void describe(ComponentDescription<ThrowObject>& d);

  protected:
    void onStart() override;
    void onUpdate() override;
};

} // namespace sky
