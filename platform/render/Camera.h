#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <glm/glm.hpp>

namespace sky {

class Engine;
class SceneObject;

/// How the main camera sees: its vertical field of view, the nearest and farthest distances it
/// draws, and the sky's colour behind everything. The main camera is the object named
/// "Main Camera" (or else tagged "MainCamera"); without this component it sees with the
/// defaults.
class Camera : public Component {
  public:
    float fieldOfView = 60.f;
    float nearClip = 0.3f;
    float farClip = 500.f;
    glm::vec4 backgroundColor{0.1f, 0.12f, 0.16f, 1.f};

    /// The main camera: the active object named "Main Camera", or else the first tagged
    /// "MainCamera"; null when there is neither.
    [[nodiscard]] static SceneObject* mainObject(const Engine& engine);

    static void describe(ComponentDescription<Camera>& d);
};

} // namespace sky
