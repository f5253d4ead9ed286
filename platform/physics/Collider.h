#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/physics/Shape.h"

#include <glm/glm.hpp>

namespace sky {

/// A volume of its object that takes part in contacts, trigger volumes and rays while it is
/// enabled and its object is active. A trigger reports enter, stay and exit and blocks nothing.
class Collider : public Component {
  public:
    bool isTrigger = false;
    /// Offset of the volume's centre from the object's origin, in the object's own axes.
    glm::vec3 centre{0.f};

    /// The volume in world space (see Shape for the axis-aligned boxes).
    [[nodiscard]] virtual Shape worldShape() const = 0;

  protected:
    /// The designer-set fields every kind of collider shares.
    template <class T> static void describeVolume(ComponentDescription<T>& d) {
        d.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
        d.field("centre", static_cast<glm::vec3 T::*>(&Collider::centre));
    }

    void onEnable() override;
    void onDisable() override;
};

} // namespace sky
