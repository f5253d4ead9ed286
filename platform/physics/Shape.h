#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <optional>

namespace sky {

/// A collider's volume in world space. Boxes stay aligned with the world axes whatever the
/// object's rotation: the game's colliders are upright boxes and spheres, and this keeps the
/// tests exact and the step cheap.
struct Shape {
    /// Shapes reaching into each other by no more than this do not overlap.
    static constexpr float kTouching = 1e-6f;

    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 centre{0.f};
    glm::vec3 halfExtents{0.5f}; // boxes
    float radius = 0.5f;         // spheres

    /// The corners of the axis-aligned box around the shape.
    [[nodiscard]] glm::vec3 low() const { return centre - extent(); }
    [[nodiscard]] glm::vec3 high() const { return centre + extent(); }
    [[nodiscard]] glm::vec3 extent() const { return kind == Kind::Box ? halfExtents : glm::vec3(radius); }

    [[nodiscard]] bool overlaps(const Shape& other) const {
        glm::vec3 push;
        return pushOut(other, push);
    }
    /// The smallest move that takes this shape out of other; none when they do not overlap.
    /// Shapes that only touch do not overlap.
    [[nodiscard]] std::optional<glm::vec3> pushOut(const Shape& other) const {
        glm::vec3 push;
        if (pushOut(other, push)) return push;
        return std::nullopt;
    }
    /// As above, the push written to push when there is one: the physics step's form, which
    /// keeps the push in registers rather than going through an optional.
    [[nodiscard]] bool pushOut(const Shape& other, glm::vec3& push) const {
        // Two boxes, the usual case (a body on the ground), without a call.
        if (kind == Kind::Box && other.kind == Kind::Box) return boxOutOfBox(other, push);
        const auto withSphere = pushOutWithSphere(other);
        if (withSphere) push = *withSphere;
        return withSphere.has_value();
    }
    /// Distance along the unit direction at which the ray enters this shape; none when it
    /// misses or starts inside (a ray does not see the shape it starts in).
    [[nodiscard]] std::optional<float> rayEntry(glm::vec3 origin, glm::vec3 unitDirection) const;

  private:
    /// Written out axis by axis, as the least push along one axis: a body standing on the
    /// ground is pushed out of it at every step.
    [[nodiscard]] bool boxOutOfBox(const Shape& box, glm::vec3& push) const {
        const glm::vec3 offset = centre - box.centre;
        const glm::vec3 depth = halfExtents + box.halfExtents - glm::abs(offset);
        if (depth.x <= kTouching || depth.y <= kTouching || depth.z <= kTouching) return false;
        // The axis of least depth, the first of equals; by name, since an index into a vector
        // costs a switch.
        if (depth.z < (depth.y < depth.x ? depth.y : depth.x))
            push = glm::vec3(0.f, 0.f, offset.z < 0 ? -depth.z : depth.z);
        else if (depth.y < depth.x)
            push = glm::vec3(0.f, offset.y < 0 ? -depth.y : depth.y, 0.f);
        else
            push = glm::vec3(offset.x < 0 ? -depth.x : depth.x, 0.f, 0.f);
        return true;
    }
    [[nodiscard]] std::optional<glm::vec3> pushOutWithSphere(const Shape& other) const;
    [[nodiscard]] std::optional<glm::vec3> sphereOutOfSphere(const Shape& sphere) const;
    [[nodiscard]] std::optional<glm::vec3> sphereOutOfBox(const Shape& box) const;
    [[nodiscard]] std::optional<float> rayIntoBox(glm::vec3 origin, glm::vec3 unitDirection) const;
    [[nodiscard]] std::optional<float> rayIntoSphere(glm::vec3 origin, glm::vec3 unitDirection) const;
};

} // namespace sky
