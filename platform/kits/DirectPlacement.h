#pragma once

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace sky {

/// Reads and sets one object's world position and rotation through its local placement while
/// that is its world placement too: the object has no parent, or its parent sits at the world's
/// origin unturned and unscaled (as a level's group object does). Then a set needs no inverse
/// of the parent, and a read never works out a world matrix that a turn made stale: the enemies
/// turn and read each other's positions every frame. Under any other parent it takes the world
/// way, so the results are always those of the object's Transform.
///
/// Which way to take is settled by check(), so that an update checks once for its many reads
/// and sets; the reads and sets go the world way until the first check.
class DirectPlacement {
  public:
    /// The object whose placement this reads and sets; once, before any other call.
    void bind(SceneObject& object) { object_ = &object; }

    /// Settles the way the calls after it take, looking at the parent again only when it, or
    /// any object's parent, has changed since the last look. Again after anything that may have
    /// moved the parent or put the object under another.
    void check() {
        const SceneObject* parent = object_->parent();
        if (!parent) {
            direct_ = true;
            return;
        }
        if (parent != parentSeen_ || parent->transform().changeCount() != parentChangesSeen_ ||
            Transform::regroupCount() != regroupsSeen_)
            lookAtParent(*parent);
        direct_ = parentIsWorld_;
    }

    [[nodiscard]] glm::vec3 position() const {
        return direct_ ? transform().localPosition() : transform().position();
    }
    /// The position for a reader outside the object's own update: checked first.
    [[nodiscard]] glm::vec3 checkedPosition() {
        check();
        return position();
    }
    /// Another object's world position, read between this one's check and anything that may
    /// have moved its parent since: one under the same parent, which that check found placed as
    /// the world, is read the local way at once; any other is checked first.
    [[nodiscard]] glm::vec3 positionOf(DirectPlacement& other) const { return reader().positionOf(other); }

    /// positionOf() for a loop over many others: what it needs of this one, taken once.
    class Reader {
      public:
        [[nodiscard]] glm::vec3 positionOf(DirectPlacement& other) const {
            if (direct_ && other.object_->parent() == parent_) return other.transform().localPosition();
            return other.checkedPosition();
        }

      private:
        friend class DirectPlacement;
        Reader(bool direct, const SceneObject* parent) : direct_(direct), parent_(parent) {}
        bool direct_;
        const SceneObject* parent_;
    };
    /// Good until anything may have moved this object's parent or put it under another.
    [[nodiscard]] Reader reader() const { return {direct_, object_->parent()}; }
    [[nodiscard]] glm::quat rotation() const {
        return direct_ ? transform().localRotation() : transform().rotation();
    }
    void setPosition(glm::vec3 worldPosition) {
        if (direct_)
            transform().setLocalPosition(worldPosition);
        else
            transform().setPosition(worldPosition);
    }
    void setRotation(glm::quat worldRotation) {
        if (direct_)
            transform().setLocalRotation(worldRotation);
        else
            transform().setRotation(worldRotation);
    }

  private:
    [[nodiscard]] Transform& transform() const { return object_->transform(); }
    void lookAtParent(const SceneObject& parent);

    SceneObject* object_ = nullptr;
    bool direct_ = false;
    const SceneObject* parentSeen_ = nullptr;
    std::uint32_t parentChangesSeen_ = 0;
    std::uint32_t regroupsSeen_ = 0;
    bool parentIsWorld_ = false;
};

} // namespace sky
