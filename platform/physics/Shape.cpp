/*
 * Finds how far one shape must move to leave another, and where a ray enters a shape. Pairs with a
 * sphere come in through pushOutWithSphere, which always computes from a sphere's side; two boxes
 * are settled inline in the header. Rays come in through rayEntry, which chooses the test by kind.
 * An empty optional means no overlap or no entry.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sky {

namespace {
constexpr float kEpsilon = Shape::kTouching;

// Equal depths keep the lowest axis, x before y before z, the same order as boxOutOfBox.
glm::vec3 axisWithLeastPush(glm::vec3 depth, glm::vec3 sign) {
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (depth[i] < depth[axis]) axis = i;
    glm::vec3 push{0.f};
    push[axis] = depth[axis] * sign[axis];
    return push;
}
} // namespace

// At least one of the two is a sphere.
std::optional<glm::vec3> Shape::pushOutWithSphere(const Shape& other) const {
    if (kind == Kind::Sphere && other.kind == Kind::Sphere) return sphereOutOfSphere(other);
    if (kind == Kind::Sphere) return sphereOutOfBox(other);
    // A box leaves a sphere by the opposite of the sphere's way out of the box.
    if (auto reverse = other.sphereOutOfBox(*this)) return -*reverse;
    return std::nullopt;
}

std::optional<glm::vec3> Shape::sphereOutOfSphere(const Shape& sphere) const {
    const glm::vec3 offset = centre - sphere.centre;
    const float distance = glm::length(offset);
    const float depth = radius + sphere.radius - distance;
    if (depth <= kEpsilon) return std::nullopt;
    // Centres that coincide give no direction, and dividing by a zero distance would yield NaN, so
    // the push goes straight up.
    const glm::vec3 away = distance > kEpsilon ? offset / distance : glm::vec3(0, 1, 0);
    return away * depth;
}

std::optional<glm::vec3> Shape::sphereOutOfBox(const Shape& box) const {
    const glm::vec3 nearest = glm::clamp(centre, box.centre - box.halfExtents, box.centre + box.halfExtents);
    const glm::vec3 offset = centre - nearest;
    const float distance = glm::length(offset);
    if (distance > kEpsilon) {
        const float depth = radius - distance;
        if (depth <= kEpsilon) return std::nullopt;
        return offset / distance * depth;
    }
    // The centre is inside the box: leave by the nearest face.
    const glm::vec3 inside = centre - box.centre;
    // The radius is added so that the whole sphere clears the face, not just its centre: radius
    // 0.5 at x = 0.8 in a box reaching to 1 needs 1 - 0.8 + 0.5 = 0.7, ending at 1.5.
    const glm::vec3 depth = box.halfExtents - glm::abs(inside) + glm::vec3(radius);
    const glm::vec3 sign{inside.x < 0 ? -1.f : 1.f, inside.y < 0 ? -1.f : 1.f, inside.z < 0 ? -1.f : 1.f};
    return axisWithLeastPush(depth, sign);
}

std::optional<float> Shape::rayEntry(glm::vec3 origin, glm::vec3 unitDirection) const {
    return kind == Kind::Box ? rayIntoBox(origin, unitDirection) : rayIntoSphere(origin, unitDirection);
}

std::optional<float> Shape::rayIntoBox(glm::vec3 origin, glm::vec3 unitDirection) const {
    const glm::vec3 low = centre - halfExtents, high = centre + halfExtents;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces never crosses them, so it misses unless it starts
        // between them; dividing could give 0/0.
        if (std::abs(unitDirection[i]) < kEpsilon) {
            if (origin[i] < low[i] || origin[i] > high[i]) return std::nullopt;
            continue;
        }
        float a = (low[i] - origin[i]) / unitDirection[i];
        float b = (high[i] - origin[i]) / unitDirection[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    // The ray is inside only while within all three slabs at once. A negative entry means it
    // starts inside or the box lies behind.
    if (enter > leave || enter < 0.f) return std::nullopt;
    return enter;
}

std::optional<float> Shape::rayIntoSphere(glm::vec3 origin, glm::vec3 unitDirection) const {
    const glm::vec3 toOrigin = origin - centre;
    const float c = glm::dot(toOrigin, toOrigin) - radius * radius;
    if (c < 0.f) return std::nullopt;
    const float b = glm::dot(toOrigin, unitDirection);
    const float discriminant = b * b - c;
    if (discriminant < 0.f) return std::nullopt;
    // The nearer root of t² + 2bt + c = 0: from 5 away, aimed at the centre of radius 2, b = -5, c
    // = 21, and entry is 5 - 2 = 3.
    const float entry = -b - std::sqrt(discriminant);
    if (entry < 0.f) return std::nullopt;
    return entry;
}

} // namespace sky
