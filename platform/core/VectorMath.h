#pragma once

#include <glm/glm.hpp>

namespace sky {

/// Two points closer than this are the same point: what the game's comparisons of positions
/// mean by "equal", so that a glide that arrives by float steps counts as arrived.
inline constexpr float kSameVectorDistance = 0.00001f;

[[nodiscard]] inline bool sameVector(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < kSameVectorDistance * kSameVectorDistance;
}

/// One step from current toward target of at most maxDistance, never past the target.
[[nodiscard]] inline glm::vec3 moveToward(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 d = target - current;
    const float distance = glm::length(d);
    if (distance <= maxDistance || distance == 0.f) return target;
    return current + d / distance * maxDistance;
}

} // namespace sky
