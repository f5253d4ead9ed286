#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

/// The turn about the up axis that takes forward (+Z) to `way`, a direction on the ground of
/// length 1: what looking at a point at one's own height gives, without building a matrix.
/// Half way between +Z and `way` is the axis of a half turn, so no trigonometry is needed.
inline glm::quat turnToward(glm::vec3 way) {
    const float w = 1.f + way.z;
    if (w < 1e-6f) return {0.f, 0.f, 1.f, 0.f}; // straight back: half a turn
    return glm::normalize(glm::quat(w, 0.f, way.x, 0.f));
}

/// Where a rotation turns forward (+Z): rotation * +Z to the last bit. A turn about the up axis
/// alone, as turnToward gives, leaves most of that product's terms at zero, so those are skipped.
inline glm::vec3 forwardOf(glm::quat rotation) {
    if (rotation.x != 0.f || rotation.z != 0.f) return rotation * glm::vec3(0, 0, 1);
    const float y = rotation.y;
    return {(y * rotation.w) * 2.f, 0.f, 1.f - (y * y) * 2.f};
}

} // namespace sky
