#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

class Engine;
class SceneObject;

/// Where the scene is seen from: the main camera (mainCamera()) if there is an active one;
/// else a little behind and above the object tagged "Player", looking at it; else a fixed
/// pose above and behind the origin. Forward is the pose's +Z, as for every object.
struct ViewPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};

    [[nodiscard]] static ViewPose choose(const Engine& engine);
    /// The active object named "Main Camera", or else the first tagged "MainCamera"; null when
    /// there is neither.
    [[nodiscard]] static const SceneObject* mainCamera(const Engine& engine);
    /// A pose at from, turned to look at the target point.
    [[nodiscard]] static ViewPose looking(glm::vec3 from, glm::vec3 target);
    /// The world-to-view matrix of this pose.
    [[nodiscard]] glm::mat4 view() const;
};

} // namespace sky
