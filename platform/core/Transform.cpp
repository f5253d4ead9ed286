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

void Transform::refreshWorld() const {
    const Transform* p = parent();
    if (p) {
        const World& up = p->world();
        world_.matrix = up.matrix * localMatrix();
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
    } else {
        world_.matrix = localMatrix();
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.inverseKnown = false;
    worldStale_ = false;
}

void Transform::markStale() {
    worldStale_ = true;
    ++changes_;
    for (const auto& child : owner_.children())
        child->transform().changed();
}

void Transform::moved() {
    if (worldStale_ || parent()) {
        changed();
        return;
    }
    world_.matrix[3] = glm::vec4(localPosition_, 1.f);
    world_.inverseKnown = false;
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
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setRotation(glm::quat worldRotation) {
    const Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
}

void Transform::lookAt(glm::vec3 point, glm::vec3 worldUp) {
    const glm::vec3 direction = point - position();
    if (glm::length(direction) < 1e-6f) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up = worldUp;
    if (glm::length(glm::cross(up, forward)) < 1e-6f)
        up = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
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
