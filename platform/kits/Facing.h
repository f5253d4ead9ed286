#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <bit>
#include <cmath>
#include <cstdint>

namespace sky {

/// glm::normalize of the turn about the up axis (w, 0, y, 0), to the last bit: the two zero
/// terms add nothing to its length and stay zero, so only the other two are worked. w and y
/// are not both zero.
inline glm::quat normalizedTurn(float w, float y) {
    const float inverse = 1.f / std::sqrt(w * w + y * y);
    return {w * inverse, 0.f, y * inverse, 0.f};
}

/// The turn about the up axis that takes forward (+Z) to `way`, a direction on the ground of
/// length 1: what looking at a point at one's own height gives, without building a matrix.
/// Half way between +Z and `way` is the axis of a half turn, so no trigonometry is needed.
inline glm::quat turnToward(glm::vec3 way) {
    const float w = 1.f + way.z;
    if (w < 1e-6f) return {0.f, 0.f, 1.f, 0.f}; // straight back: half a turn
    return normalizedTurn(w, way.x);
}

/// Where a rotation turns forward (+Z): rotation * +Z to the last bit. A turn about the up axis
/// alone, as turnToward gives, leaves most of that product's terms at zero, so those are skipped.
inline glm::vec3 forwardOf(glm::quat rotation) {
    // x and z both zero, either sign, tested on their bits: the shift drops the signs.
    const std::uint32_t tilt =
        std::bit_cast<std::uint32_t>(rotation.x) | std::bit_cast<std::uint32_t>(rotation.z);
    if ((tilt << 1) != 0) return rotation * glm::vec3(0, 0, 1);
    const float y = rotation.y;
    return {(y * rotation.w) * 2.f, 0.f, 1.f - (y * y) * 2.f};
}

} // namespace sky
