#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <glm/glm.hpp>

namespace sky {

/// The scene's sunlight: a directional light shining along its object's forward axis. Lit
/// materials take `ambient` of its colour everywhere and the rest as the surface faces it.
class Light : public Component {
  public:
    glm::vec3 color{1.f, 0.97f, 0.9f};
    float intensity = 1.f;
    float ambient = 0.35f;

    static void describe(ComponentDescription<Light>& d);
};

} // namespace sky
