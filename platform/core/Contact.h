#pragma once

#include <glm/glm.hpp>

namespace sky {

class SceneObject;

/// A physics contact as the frame's fixed step reports it to both objects' components.
struct Contact {
    SceneObject* other = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
};

} // namespace sky
