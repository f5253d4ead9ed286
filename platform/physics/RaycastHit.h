#pragma once

#include <glm/glm.hpp>

namespace sky {

class Collider;
class SceneObject;

/// The nearest solid collider a ray meets.
struct RaycastHit {
    SceneObject* object = nullptr;
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    float distance = 0.f;
};

} // namespace sky
