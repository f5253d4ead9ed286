#include "platform/kits/FighterPose.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentDescription.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sky {

namespace {
constexpr float kPi = 3.14159265f;

/// 0 up to 1 and back to 0 over the given seconds: a blow's reach out and back.
float reachOut(double t, float seconds) {
    const float u = std::clamp(static_cast<float>(t) / seconds, 0.f, 1.f);
    return std::sin(kPi * u);
}

float ramp(double t, float from, float seconds) {
    return std::clamp((static_cast<float>(t) - from) / seconds, 0.f, 1.f);
}

/// Input this small (or none) stands still.
constexpr float kStill = 0.01f;
/// How far from its origin any part of a fighter may reach, with its arms over its head.
constexpr float kFighterReach = 2.5f;
/// A screen up to 2.4 times as wide as high: its corners lie this many times further from the
/// middle than its top edge does.
constexpr float kCornerStretch = 2.6f;

/// Cosine and sine of half a turn, the parts a quaternion is built of.
struct HalfTurn {
    float c = 1.f, s = 0.f;
};

HalfTurn halfTurn(float degrees) {
    if (degrees == 0.f) return {};
    const float half = glm::radians(degrees) * 0.5f;
    return {std::cos(half), std::sin(half)};
}

/// The turn about X followed by the one about Z, multiplied out: the two quaternions have only
/// one axis each, so their product needs four products instead of sixteen.
glm::quat turn(HalfTurn x, HalfTurn z) {
    return {x.c * z.c, x.s * z.c, -x.s * z.s, x.c * z.s};
}

glm::quat turn(float xDegrees, float zDegrees) {
    return turn(halfTurn(xDegrees), halfTurn(zDegrees));
}
} // namespace

void FighterPose::describe(ComponentDescription<FighterPose>& d) {
    d.field("strideRate", &FighterPose::strideRate);
}

void FighterPose::onStart() {
    animator_ = object().getComponent<Animator>();
    if (Animator* animator = animator_.get()) {
        riding_ = animator->boolParameter("Riding");
        flying_ = animator->boolParameter("Flying");
        magnitude_ = animator->floatParameter("InputMagnitude");
    }
    for (const auto& child : object().children())
        if (child->name() == "Model") model_ = child.get();
    if (!model_) return;
    if (const SceneObject* eye = Camera::mainObject(engine())) lens_ = eye->getComponent<Camera>();
    findLimb(leftArm_, "LeftArm");
    findLimb(rightArm_, "RightArm");
    findLimb(leftLeg_, "LeftLeg");
    findLimb(rightLeg_, "RightLeg");
}

void FighterPose::findLimb(Limb& limb, const char* name) {
    for (const auto& child : model_->children()) {
        if (child->name() != name) continue;
        const Transform& t = child->transform();
        // A capsule is two of its scale high: its upper end is one scale above its middle.
        const glm::vec3 joint = t.localPosition() + glm::vec3(0.f, t.localScale().y * 0.9f, 0.f);
        limb = {child.get(), t.localRotation(), joint, t.localPosition() - joint,
                t.localRotation() != glm::quat(1.f, 0.f, 0.f, 0.f)};
        return;
    }
}

void FighterPose::onUpdate() {
    const Animator* animator = animator_.get();
    if (!model_ || !animator) return;
    const Action now = action(*animator);
    // Most fighters stand for many frames: nothing to work out until their animator changes.
    if (now == Action::None && settledAt_ == animator->changes()) return;
    settledAt_.reset();
    if (stanceAt_ != animator->changes()) {
        stance_ = {animator->getBool(riding_), animator->getBool(flying_),
                   std::clamp(animator->getFloat(magnitude_), 0.f, 1.f)};
        stanceAt_ = animator->changes();
    }
    const Stance& stance = stance_;
    Pose pose;
    walk(pose, stance, time().deltaTime);
    act(pose, now, animator->stateTime());
    // The parts only move when the pose changes, and only where they can be seen.
    if (!written_ || !(pose == *written_)) {
        if (!seen()) return;
        write(pose);
    }
    const bool holds = stance.riding || stance.flying || stance.magnitude <= kStill;
    if (now == Action::None && holds) settledAt_ = animator->changes();
}

bool FighterPose::seen() {
    const Camera* lens = lens_.get();
    if (!lens) return true;
    const Transform& eye = lens->transform();
    const glm::vec3 offset = transform().position() - eye.position();
    const float distance = glm::length(offset);
    if (distance - kFighterReach > lens->farClip) return false;
    // A ball around the fighter against a cone about the view that holds the screen's corners.
    if (lens->fieldOfView != cone_.fieldOfView) {
        cone_.fieldOfView = lens->fieldOfView;
        cone_.spread = std::tan(glm::radians(lens->fieldOfView) * 0.5f) * kCornerStretch;
        cone_.slant = std::sqrt(1.f + cone_.spread * cone_.spread);
    }
    const float spread = cone_.spread, slant = cone_.slant;
    const float along = glm::dot(offset, eye.forward());
    const float across = std::sqrt(std::max(0.f, distance * distance - along * along));
    return (across - along * spread) / slant <= kFighterReach;
}

void FighterPose::write(const Pose& pose) {
    // Only what changed is written: each write marks the part's subtree for a new world placement.
    const Pose* was = written_ ? &*written_ : nullptr;
    // The walk swings paired limbs by opposite angles: a turn the other way needs no new sine.
    float lastDegrees = 0.f;
    HalfTurn last;
    const auto turns = [&](float degrees) {
        if (degrees == 0.f) return HalfTurn{};
        if (std::abs(degrees) != lastDegrees) {
            lastDegrees = std::abs(degrees);
            last = halfTurn(lastDegrees);
        }
        return degrees < 0.f ? HalfTurn{last.c, -last.s} : last;
    };
    const auto limb = [&](const Limb& part, Swing swing, Swing Pose::*which) {
        if (!was || !(was->*which == swing)) apply(part, turn(turns(swing.x), turns(swing.z)));
    };
    limb(leftArm_, pose.leftArm, &Pose::leftArm);
    limb(rightArm_, pose.rightArm, &Pose::rightArm);
    limb(leftLeg_, pose.leftLeg, &Pose::leftLeg);
    limb(rightLeg_, pose.rightLeg, &Pose::rightLeg);
    Transform& body = model_->transform();
    if (!was || was->lean != pose.lean) body.setLocalRotation(turn(pose.lean, 0.f));
    if (!was || was->drop != pose.drop) body.setLocalPosition({0.f, -pose.drop, 0.f});
    if (!was || was->size != pose.size) body.setLocalScale(glm::vec3(pose.size));
    written_ = pose;
}

void FighterPose::walk(Pose& pose, const Stance& stance, float seconds) {
    if (stance.riding) {
        // Seated, hands on the bars.
        pose.leftLeg.x = pose.rightLeg.x = -75.f;
        pose.leftLeg.z = -10.f;
        pose.rightLeg.z = 10.f;
        pose.leftArm.x = pose.rightArm.x = -55.f;
        pose.lean = 15.f;
        pose.drop = 0.25f;
        return;
    }
    if (stance.flying) {
        pose.leftLeg.x = pose.rightLeg.x = 25.f;
        pose.leftArm.z = -35.f;
        pose.rightArm.z = 35.f;
        pose.lean = 12.f;
        return;
    }
    const float magnitude = stance.magnitude;
    if (magnitude <= kStill) {
        phase_ = 0.f; // the next walk starts from standing
        return;
    }
    phase_ = std::fmod(phase_ + seconds * strideRate * (0.5f + magnitude) * 2.f * kPi, 2.f * kPi);
    const float swing = std::sin(phase_) * 40.f * magnitude;
    pose.leftLeg.x = swing;
    pose.rightLeg.x = -swing;
    pose.leftArm.x = -swing * 0.8f;
    pose.rightArm.x = swing * 0.8f;
    pose.lean = 6.f * magnitude;
}

FighterPose::Action FighterPose::action(const Animator& animator) {
    // The state's name is read once when it changes, not compared against every pose each frame.
    if (animator.plays() != 0 && animator.plays() == playsSeen_) return action_;
    playsSeen_ = animator.plays();
    const std::string& state = animator.currentState();
    if (state == state_) return action_;
    state_ = state;
    constexpr std::pair<const char*, Action> kActions[] = {{"RightPunch", Action::RightPunch},
                                                           {"LeftPunch", Action::LeftPunch},
                                                           {"Kick", Action::Kick},
                                                           {"WindUp", Action::WindUp},
                                                           {"Attack", Action::Attack},
                                                           {"Hit", Action::Hit},
                                                           {"Death", Action::Death}};
    action_ = Action::None;
    for (const auto& [name, a] : kActions)
        if (state == name) action_ = a;
    return action_;
}

void FighterPose::act(Pose& pose, Action action, double t) {
    if (action == Action::RightPunch || action == Action::LeftPunch) {
        Swing& arm = action == Action::RightPunch ? pose.rightArm : pose.leftArm;
        arm = {-95.f * reachOut(t, 0.28f), 0.f};
    } else if (action == Action::Kick) {
        const float e = reachOut(t, 0.35f);
        pose.rightLeg.x = -85.f * e;
        pose.leftLeg.x = 10.f * e;
        pose.lean = -12.f * e;
    } else if (action == Action::WindUp) {
        const float u = ramp(t, 0.f, 0.45f);
        pose.leftArm = pose.rightArm = {-165.f * u, 0.f};
        pose.leftArm.z = -15.f * u;
        pose.rightArm.z = 15.f * u;
        pose.lean = -14.f * u;
    } else if (action == Action::Attack) {
        const float slam = ramp(t, 0.f, 0.12f), back = ramp(t, 0.3f, 0.3f);
        pose.leftArm.x = pose.rightArm.x = (-165.f + 105.f * slam) * (1.f - back);
        pose.lean = 18.f * slam * (1.f - back);
    } else if (action == Action::Hit) {
        const float h = 1.f - ramp(t, 0.f, 0.3f);
        pose.lean = -25.f * h;
        pose.leftArm.z -= 25.f * h;
        pose.rightArm.z += 25.f * h;
    } else if (action == Action::Death) {
        const float fall = ramp(t, 0.f, 0.5f), fade = ramp(t, 0.8f, 1.f);
        pose = Pose{};
        pose.lean = -90.f * fall;
        pose.leftArm.z = -60.f * fall;
        pose.rightArm.z = 60.f * fall;
        pose.drop = 0.6f * fall + 0.5f * fade;
        pose.size = 1.f - 0.9f * fade;
    }
}

void FighterPose::apply(const Limb& limb, glm::quat q) {
    SceneObject* part = limb.part.get();
    if (!part) return;
    part->transform().setLocalRotation(limb.turnedAtRest ? q * limb.restRotation : q);
    part->transform().setLocalPosition(limb.joint + q * limb.hang);
}

} // namespace sky
