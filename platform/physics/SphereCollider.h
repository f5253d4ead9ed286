#pragma once

#include "platform/physics/Collider.h"

namespace sky {

/// A sphere collider; its radius is scaled by the largest axis of the object's world scale.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    [[nodiscard]] Shape worldShape() const override;

    static void describe(ComponentDescription<SphereCollider>& d);
};

} // namespace sky
