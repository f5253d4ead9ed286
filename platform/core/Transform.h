#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

class SceneObject;

/// Placement of a scene object relative to its parent. Y is up and the frame is left-handed:
/// forward is +Z, right is +X, and a positive turn about the up axis takes +Z toward +X.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
    [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
    void setLocalRotation(glm::quat r) { localRotation_ = glm::normalize(r); }
    void setLocalScale(glm::vec3 s) { localScale_ = s; }
    /// Local rotation from Euler angles in degrees (applied about Z, then X, then Y).
    void setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(fromEulerDegrees(degrees)); }

    [[nodiscard]] glm::vec3 position() const;
    [[nodiscard]] glm::quat rotation() const;
    /// World scale, ignoring any shear that rotated non-uniform parents would cause.
    [[nodiscard]] glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 worldPosition);
    void setRotation(glm::quat worldRotation);
    void setEulerAngles(glm::vec3 degrees) { setRotation(fromEulerDegrees(degrees)); }
    [[nodiscard]] glm::vec3 eulerAngles() const;

    [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Turns forward toward the point, keeping up as close to worldUp as it can.
    void lookAt(glm::vec3 point, glm::vec3 worldUp = {0, 1, 0});
    /// Moves the object around the point and turns it by the same rotation.
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    /// Turns the object by Euler angles (degrees) about its own axes.
    void rotateLocal(glm::vec3 degrees) { setLocalRotation(localRotation_ * fromEulerDegrees(degrees)); }
    void translate(glm::vec3 worldOffset) { setPosition(position() + worldOffset); }

    [[nodiscard]] glm::mat4 localMatrix() const;
    [[nodiscard]] glm::mat4 worldMatrix() const;
    [[nodiscard]] glm::vec3 transformPoint(glm::vec3 localPoint) const;
    [[nodiscard]] glm::vec3 inverseTransformPoint(glm::vec3 worldPoint) const;

    [[nodiscard]] static glm::quat fromEulerDegrees(glm::vec3 degrees);

  private:
    [[nodiscard]] const Transform* parent() const;

    SceneObject& owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
};

} // namespace sky
