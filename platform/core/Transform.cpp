#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace sky {

const Transform* Transform::parent() const {
    const SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::fromEulerDegrees(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::eulerAngles() const {
    // Inverse of fromEulerDegrees (Y * X * Z order).
    const glm::mat3 m = glm::mat3_cast(rotation());
    const float x = std::asin(glm::clamp(-m[2][1], -1.f, 1.f));
    float y, z;
    if (std::abs(m[2][1]) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (degrees[i] < 0.f) degrees[i] += 360.f;
    return degrees;
}

glm::mat4 Transform::localMatrix() const {
    // Translation, rotation and scale written out at once: the same matrix as T * R * S.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 m(1.f);
    for (int column = 0; column < 3; ++column)
        m[column] = glm::vec4(r[column] * localScale_[column], 0.f);
    m[3] = glm::vec4(localPosition_, 1.f);
    return m;
}

namespace {
// The parent's matrix times a local point, summed in the order of the full product of the two
// matrices, so that a translation written on its own equals the one a full refresh works out.
glm::vec4 placed(const glm::mat4& parent, glm::vec3 point) {
    return parent[0] * point.x + parent[1] * point.y + parent[2] * point.z + parent[3];
}
} // namespace

// The parent's matrix is affine, so the product needs neither its bottom row nor the local
// matrix's: each column is the parent's axes weighted by the local rotated, scaled axis.
void Transform::refreshWorld() const {
    const Transform* p = placingParent();
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    if (p) {
        const World& up = p->world();
        for (int column = 0; column < 3; ++column) {
            const glm::vec3 axis = r[column] * localScale_[column];
            world_.matrix[column] = up.matrix[0] * axis.x + up.matrix[1] * axis.y + up.matrix[2] * axis.z;
        }
        world_.matrix[3] = placed(up.matrix, localPosition_);
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
    } else {
        for (int column = 0; column < 3; ++column)
            world_.matrix[column] = glm::vec4(r[column] * localScale_[column], 0.f);
        world_.matrix[3] = glm::vec4(localPosition_, 1.f);
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.inverseKnown = false;
    world_.identity = World::Identity::Unknown;
    worldStale_ = false;
}

// Multiplying by the identity, or by its inverse, changes no value (but for the sign of a zero),
// so a child of an identity placement skips the products: its local placement is its world one.
bool Transform::workOutPlacesNothing() const {
    const World& w = world();
    world_.identity =
        w.matrix == glm::mat4(1.f) && w.rotation == glm::quat(1.f, 0.f, 0.f, 0.f) && w.scale == glm::vec3(1.f)
            ? World::Identity::Yes
            : World::Identity::No;
    return world_.identity == World::Identity::Yes;
}

void Transform::markStale() {
    worldStale_ = true;
    ++changes_;
    for (const auto& child : owner_.children())
        child->transform().changed();
}

// A fresh object's parent is fresh too (a stale one makes its descendants stale), so the new
// translation can be placed in the parent's kept matrix at once.
void Transform::moved() {
    if (worldStale_) return;
    const Transform* p = placingParent();
    world_.matrix[3] = p ? placed(p->world_.matrix, localPosition_) : glm::vec4(localPosition_, 1.f);
    world_.inverseKnown = false;
    world_.identity = World::Identity::Unknown;
    ++changes_;
    for (const auto& child : owner_.children())
        child->transform().changed();
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 worldPoint) const {
    const World& w = world();
    if (!w.inverseKnown) {
        world_.inverse = glm::inverse(w.matrix);
        world_.inverseKnown = true;
    }
    return glm::vec3(world_.inverse * glm::vec4(worldPoint, 1.f));
}

void Transform::setPosition(glm::vec3 worldPosition) {
    const Transform* p = placingParent();
    setLocalPosition(p ? p->inverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setRotation(glm::quat worldRotation) {
    const Transform* p = placingParent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
}

void Transform::lookAt(glm::vec3 point, glm::vec3 worldUp) {
    const glm::vec3 direction = point - position();
    const float distance = glm::length(direction);
    if (distance < 1e-6f) return;
    const glm::vec3 forward = direction / distance;
    glm::vec3 side = glm::cross(worldUp, forward);
    float sideLength = glm::length(side);
    if (sideLength < 1e-6f) {
        side = glm::cross(std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0), forward);
        sideLength = glm::length(side);
    }
    const glm::vec3 right = side / sideLength;
    const glm::vec3 trueUp = glm::cross(forward, right);
    setRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

} // namespace sky
