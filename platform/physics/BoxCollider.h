#pragma once

#include "platform/physics/Collider.h"

namespace sky {

/// A box collider; its size is scaled by the object's world scale.
class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.f};

    [[nodiscard]] Shape worldShape() const override;

    static void describe(ComponentDescription<BoxCollider>& d);
};

} // namespace sky
