#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <atomic>
#include <cstdint>

namespace sky {

class SceneObject;

/// Placement of a scene object relative to its parent. Y is up and the frame is left-handed:
/// forward is +Z, right is +X, and a positive turn about the up axis takes +Z toward +X.
///
/// The world placement is worked out once and kept until this object's or an ancestor's
/// placement changes (or the object moves to another parent), because the game asks for world
/// positions far more often than it moves things.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
    [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(glm::quat r) {
        localRotation_ = glm::normalize(r);
        changed();
    }
    /// A new local position and rotation at once, marked for a new world placement once, for a
    /// caller that builds a rotation already of unit length (the kit's poses turn parts by a sine
    /// and cosine a frame): it is kept as given, not normalised again.
    void setLocalPlacement(glm::vec3 p, glm::quat unitRotation) {
        localPosition_ = p;
        localRotation_ = unitRotation;
        changed();
    }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        changed();
    }
    /// Local rotation from Euler angles in degrees (applied about Z, then X, then Y).
    void setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(fromEulerDegrees(degrees)); }

    [[nodiscard]] glm::vec3 position() const { return glm::vec3(world().matrix[3]); }
    [[nodiscard]] glm::quat rotation() const { return world().rotation; }
    /// World scale, ignoring any shear that rotated non-uniform parents would cause.
    [[nodiscard]] glm::vec3 lossyScale() const { return world().scale; }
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
    [[nodiscard]] glm::mat4 worldMatrix() const { return world().matrix; }
    [[nodiscard]] glm::vec3 transformPoint(glm::vec3 localPoint) const {
        return glm::vec3(world().matrix * glm::vec4(localPoint, 1.f));
    }
    [[nodiscard]] glm::vec3 inverseTransformPoint(glm::vec3 worldPoint) const;

    [[nodiscard]] static glm::quat fromEulerDegrees(glm::vec3 degrees);

    /// The object was put under another parent (or none): its world placement follows anew.
    void parentChanged() {
        regroups_.fetch_add(1, std::memory_order_relaxed);
        changed();
    }
    /// Grows whenever any object is put under another parent, so a reader can keep what it
    /// worked out from the objects' ancestry until then.
    [[nodiscard]] static std::uint32_t regroupCount() { return regroups_.load(std::memory_order_relaxed); }

    /// Grows whenever the world placement may have changed (this object's, an ancestor's or a
    /// new parent), so a reader can keep what it worked out from the placement until then.
    [[nodiscard]] std::uint32_t changeCount() const { return changes_; }

  private:
    struct World {
        glm::mat4 matrix{1.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
        glm::mat4 inverse{1.f};
        bool inverseKnown = false;
        /// Whether the placement is none at all, worked out when a child first asks: a level's
        /// root groups its objects without moving them, and a child of such a parent is
        /// placed as if it had none.
        enum class Identity : std::uint8_t { Unknown, Yes, No } identity = Identity::Unknown;
    };

    [[nodiscard]] const Transform* parent() const;
    /// The parent, or none when it places nothing (its children are placed as if they had none).
    [[nodiscard]] const Transform* placingParent() const {
        const Transform* p = parent();
        return p && !p->placesNothing() ? p : nullptr;
    }
    [[nodiscard]] const World& world() const {
        if (worldStale_) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    [[nodiscard]] bool placesNothing() const {
        if (worldStale_ || world_.identity == World::Identity::Unknown) return workOutPlacesNothing();
        return world_.identity == World::Identity::Yes;
    }
    [[nodiscard]] bool workOutPlacesNothing() const;
    /// Once one object's world placement is stale, so is every descendant's; so a stale object
    /// ends the walk down.
    void changed() {
        if (!worldStale_) markStale();
    }
    void markStale();
    /// As changed(), for a new local position: the world placement is the same matrix with its
    /// last column replaced, so it is written at once instead of being worked out again by the
    /// next read (the kit and the physics step move objects several times a frame).
    void moved();

    SceneObject& owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    mutable World world_;
    mutable bool worldStale_ = true;
    std::uint32_t changes_ = 0;
    static inline std::atomic<std::uint32_t> regroups_{0};
};

} // namespace sky
