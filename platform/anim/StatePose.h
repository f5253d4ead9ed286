#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace sky {

class Animator;

/// A pose held while an animator plays one state: the object turns toward `rotation` (local
/// Euler degrees) while `state` plays and back to where it started otherwise, at a steady
/// speed. A waving arm is one StatePose on the arm.
class StatePose : public Component {
  public:
    Ref<Animator> animator;
    std::string state;
    glm::vec3 rotation{0.f};
    float degreesPerSecond = 180.f;

    static void describe(ComponentDescription<StatePose>& d);

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    glm::quat rest_{1.f, 0.f, 0.f, 0.f};
};

} // namespace sky
