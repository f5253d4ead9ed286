#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/physics/Shape.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace sky {

/// A volume of its object that takes part in contacts, trigger volumes and rays while it is
/// enabled and its object is active. A trigger reports enter, stay and exit and blocks nothing.
class Collider : public Component {
  public:
    bool isTrigger = false;
    /// Offset of the volume's centre from the object's origin, in the object's own axes.
    glm::vec3 centre{0.f};

    /// The volume in world space (see Shape for the axis-aligned boxes): centred on the
    /// object's placement of centre, and sized by the volume's fields and the object's world
    /// scale alone, so that a volume whose object has moved or turned but kept its scale is
    /// the last one with only its centre placed anew.
    [[nodiscard]] virtual Shape worldShape() const = 0;

  protected:
    /// The designer-set fields every kind of collider shares.
    template <class T> static void describeVolume(ComponentDescription<T>& d) {
        d.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
        d.field("centre", static_cast<glm::vec3 T::*>(&Collider::centre));
    }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    // The physics step's copy of worldShape(), good while the placement's change count holds.
    // The volume's own fields are read again only when the collider is enabled.
    Shape keptShape_;
    glm::vec3 keptScale_{0.f}; // the world scale keptShape_ was sized for
    std::uint32_t keptChange_ = 0;
    bool shapeKept_ = false;
    /// Has been moved by something other than a body: the step no longer counts it as fixed.
    bool movesOnItsOwn_ = false;
};

} // namespace sky
