#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <glm/glm.hpp>

namespace sky {

/// Makes its object move under the physics step: velocity (world units per second of game
/// time) and, optionally, gravity. The object's solid colliders are pushed out of solid
/// colliders of objects without a moving body (ground, walls, kinematic objects). A kinematic
/// body is never moved by the step; its owner's code places it.
class Body : public Component {
  public:
    glm::vec3 velocity{0.f};
    bool useGravity = true;
    bool kinematic = false;

    /// Standing on something: the last step pushed the body upwards.
    [[nodiscard]] bool grounded() const { return grounded_; }
    [[nodiscard]] bool moves() const { return !kinematic; }

    static void describe(ComponentDescription<Body>& d);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    bool grounded_ = false;
};

} // namespace sky
