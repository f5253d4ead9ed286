/*
 * Picks the position and rotation the scene is seen from and turns them into a matrix. choose
 * tries the main camera, then the player, then a fixed pose; looking builds the last two from a
 * point and a target, and view inverts the pose's own transform.
 */
#include "platform/window/ViewPose.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sky {

namespace {
const glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr float kBehindPlayer = 8.f;
constexpr float kAbovePlayer = 4.f;
} // namespace

const SceneObject* ViewPose::mainCamera(const Engine& engine) {
    return Camera::mainObject(engine);
}

ViewPose ViewPose::choose(const Engine& engine) {
    if (const SceneObject* camera = mainCamera(engine))
        return {camera->transform().position(), camera->transform().rotation()};
    if (const SceneObject* player = engine.findWithTag("Player")) {
        const Transform& t = player->transform();
        glm::vec3 back = -t.forward();
        back.y = 0.f;
        // A player looking straight up or down has no way back along the ground: use -Z.
        back = glm::length(back) > 1e-3f ? glm::normalize(back) : glm::vec3(0.f, 0.f, -1.f);
        // A player at the origin facing +Z is seen from (0, 4, -8), looking at (0, 1, 0).
        return looking(t.position() + back * kBehindPlayer + kUp * kAbovePlayer, t.position() + kUp);
    }
    return looking({0.f, 10.f, -15.f}, {0.f, 0.f, 0.f});
}

ViewPose ViewPose::looking(glm::vec3 from, glm::vec3 target) {
    // The two points must differ, as normalize would divide by a length of zero.
    return {from, glm::quatLookAtLH(glm::normalize(target - from), kUp)};
}

glm::mat4 ViewPose::view() const {
    return glm::inverse(glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation));
}

} // namespace sky
