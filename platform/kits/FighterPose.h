#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

namespace sky {

class Camera;
class Transform;

/// Poses a fighter built of primitive parts from its animator, as clips would: the child named
/// "Model" holds the parts, and those named "Torso", "LeftArm", "RightArm", "LeftLeg" and
/// "RightLeg" swing about their upper ends (shoulders, hips). It reads the float
/// "InputMagnitude" (walking: limbs swing wider and faster with it), the bools "Riding" (seated,
/// hands forward) and "Flying" (legs trail, arms spread) and the state playing: "RightPunch", "LeftPunch",
/// "Kick", "WindUp" (arms raised over the head), "Attack" (the slam), "Hit" (a recoil) and "Death" (a fall
/// backwards, then sinking and shrinking away). Any other state is standing or walking.
///
/// A fighter the main camera cannot see keeps its parts as they are; the pose goes on in time
/// all the same and shows as it should the frame the fighter comes into view.
class FighterPose : public Component {
  public:
    // Designer-set: how fast the walk swings at full input, in strides per second.
    float strideRate = 2.f;

    static void describe(ComponentDescription<FighterPose>& d);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    struct Limb {
        Ref<SceneObject> part;
        /// The part's, kept from part while no scene object has gone since it was looked up.
        Transform* placement = nullptr;
        glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 joint{0.f};
        /// From the joint down to the part's place at rest (negative): what the swing turns.
        float hang = 0.f;
        /// Most parts stand unturned at rest: their swing is their whole rotation.
        bool turnedAtRest = false;
    };
    /// Turns about X (forward swing is negative) and Z, in degrees.
    struct Swing {
        float x = 0.f, z = 0.f;
    };
    struct Pose {
        Swing leftArm, rightArm, leftLeg, rightLeg;
        float lean = 0.f; // degrees about X: negative leans back
        float drop = 0.f;
        float size = 1.f;
    };
    /// The animator's parameters that the pose reads, read once a frame.
    struct Stance {
        bool riding = false, flying = false;
        float magnitude = 0.f;
    };

    enum class Action { None, RightPunch, LeftPunch, Kick, WindUp, Attack, Hit, Death };

    /// A change count no animator reaches: none yet.
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    void findLimb(Limb& limb, const char* name);
    /// The plain pointers again from the Refs, after some scene object has gone.
    void relink();
    [[nodiscard]] bool settled(const Animator& animator) const;
    /// The frame's pose worked out and shown, for a fighter that is not standing settled.
    /// Its own function: the standing fighters' frame stays a few instructions long.
    [[gnu::noinline]] void takePose(const Animator& animator);
    void walk(Pose& pose, const Stance& stance, float seconds);
    [[nodiscard]] bool seen() const;
    void write(const Pose& pose);
    [[nodiscard]] Action action(const Animator& animator) {
        // The state's name is read once when it changes, not compared against every pose each frame.
        if (animator.plays() != 0 && animator.plays() == playsSeen_) return action_;
        return actionPlayed(animator);
    }
    [[nodiscard]] Action actionPlayed(const Animator& animator);
    static void act(Pose& pose, Action action, double t);
    /// The state time from which the action's pose no longer changes.
    [[nodiscard]] static double ended(Action action);

    Ref<Animator> animatorRef_;
    Ref<Camera> lensRef_;
    Ref<SceneObject> modelRef_;
    /// From the Refs above, while SceneObject::goneCount() stays at goneSeen_: the frame reads
    /// these, not the Refs' life tokens.
    const Animator* animator_ = nullptr;
    const Camera* lens_ = nullptr;
    Transform* model_ = nullptr;
    std::uint64_t goneSeen_ = 0;
    /// Found with animatorRef_, on it.
    Animator::BoolParameter riding_, flying_;
    Animator::FloatParameter magnitude_;
    std::string state_;
    std::uint64_t playsSeen_ = 0;
    Action action_ = Action::None;
    /// What the parts show now; written_ is false before the first frame.
    Pose shown_;
    bool written_ = false;
    /// The animator's change count when the parts last took a pose that holds until the
    /// animator changes (standing, riding, flying, with no action or one that has ended);
    /// kNever while the pose moves with time.
    std::uint64_t settledAt_ = kNever;
    /// The stance as the animator's parameters gave it at this change count.
    Stance stance_;
    std::uint64_t stanceAt_ = kNever;
    /// The left arm, right arm, left leg and right leg.
    Limb limbs_[4];
    float phase_ = 0.f;
};

} // namespace sky
