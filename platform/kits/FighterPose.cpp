#include "platform/kits/FighterPose.h"

#include "platform/anim/Animator.h"
#include "platform/core/PerEngine.h"
#include "platform/core/SameBits.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentDescription.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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

// How long each blow's reach or ramp lasts, in seconds; a pose holds from the last one's end.
constexpr float kPunchSeconds = 0.28f;
constexpr float kKickSeconds = 0.35f;
constexpr float kWindUpSeconds = 0.45f;
constexpr float kSlamSeconds = 0.12f;
constexpr float kSlamBackFrom = 0.3f, kSlamBackSeconds = 0.3f;
constexpr float kRecoilSeconds = 0.3f;
constexpr float kFallSeconds = 0.5f;
constexpr float kFadeFrom = 0.8f, kFadeSeconds = 1.f;

/// The main camera as the fighters' sight test needs it. Every fighter looks through the same
/// camera in a frame, so the first to look works it out for the rest; again when the camera has
/// moved since, or its lens changed. It is kept for one frame only: a camera removed at a frame's
/// end may leave its address to a new one.
struct View {
    const Camera* lens = nullptr;
    std::int64_t frame = -1;
    std::uint32_t placement = 0;
    float fieldOfView = 0.f, farClip = 0.f;
    glm::vec3 eye{0.f}, forward{0.f, 0.f, 1.f};
    /// The camera's world rotation that forward was worked out from (none at first: no
    /// rotation is all zeros).
    glm::quat rotation{0.f, 0.f, 0.f, 0.f};
    /// The cone's widening per unit along the view, and its slant length per unit across.
    float spread = 0.f, slant = 1.f;
    /// Beyond this squared distance all of a fighter lies past the far clip (below zero: always).
    float farSquared = 0.f;
};
PerEngine<View> sharedView;

const View& viewAfresh(const Camera& lens, std::int64_t frame, View view) {
    const Transform& t = lens.object().transform();
    if (view.fieldOfView != lens.fieldOfView || view.lens == nullptr) {
        view.spread = std::tan(glm::radians(lens.fieldOfView) * 0.5f) * kCornerStretch;
        view.slant = std::sqrt(1.f + view.spread * view.spread);
    }
    const float farReach = lens.farClip + kFighterReach;
    view.farSquared = farReach >= 0.f ? farReach * farReach : -1.f;
    view.lens = &lens;
    view.frame = frame;
    view.fieldOfView = lens.fieldOfView;
    view.farClip = lens.farClip;
    view.eye = t.position();
    // A camera that follows the hero often moves without turning: its forward stays as it was.
    const glm::quat rotation = t.rotation();
    if (!sameBits(rotation, view.rotation)) {
        view.rotation = rotation;
        view.forward = rotation * glm::vec3(0.f, 0.f, 1.f);
    }
    view.placement = t.changeCount();
    sharedView.set(view);
    return sharedView.get();
}

const View& viewThrough(const Camera& lens, std::int64_t frame) {
    const View& kept = sharedView.get();
    if (kept.lens == &lens && kept.frame == frame &&
        kept.placement == lens.object().transform().changeCount() && kept.fieldOfView == lens.fieldOfView &&
        kept.farClip == lens.farClip)
        return kept;
    return viewAfresh(lens, frame, kept);
}

/// The phase of a stride, within one full turn. A frame adds less than a turn: then one
/// subtraction gives the same exact result fmod would, at a fraction of its cost.
float wrapped(float phase) {
    constexpr float kTurn = 2.f * kPi;
    if (phase >= 0.f && phase < kTurn) return phase;
    if (phase >= kTurn && phase < 2.f * kTurn) return phase - kTurn;
    return std::fmod(phase, kTurn);
}

/// Cosine and sine of half a turn, the parts a quaternion is built of.
struct HalfTurn {
    float c = 1.f, s = 0.f;
};

[[gnu::always_inline]] inline HalfTurn halfTurn(float degrees) {
    if (degrees == 0.f) return {};
    const float half = glm::radians(degrees) * 0.5f;
    return {std::cos(half), std::sin(half)};
}

/// The half turn of one angle, from that of its size, as the cache below gives it.
[[gnu::always_inline]] inline HalfTurn signedHalfTurn(float degrees) {
    HalfTurn t = halfTurn(std::abs(degrees));
    if (degrees < 0.f) t.s = -t.s;
    return t;
}

/// The half turns of a pose's angles, one sine and cosine for each size of angle: blows spread
/// paired arms by opposite angles, and a turn the other way needs no new sine. Kept in the
/// writing function's own registers: it lives for one pose's write.
class HalfTurns {
  public:
    [[gnu::always_inline]] HalfTurn operator()(float degrees) {
        if (degrees == 0.f) return {};
        const float size = std::abs(degrees);
        if (size != size_) {
            size_ = size;
            turn_ = halfTurn(size);
        }
        return degrees < 0.f ? HalfTurn{turn_.c, -turn_.s} : turn_;
    }

  private:
    float size_ = 0.f;
    HalfTurn turn_;
};

/// The part hanging from its joint, turned: the turn takes it along the turn's own Y axis, the
/// middle column of its matrix, without rotating a whole vector.
glm::vec3 downAfter(glm::quat q) {
    return {2.f * (q.x * q.y - q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z),
            2.f * (q.y * q.z + q.w * q.x)};
}

/// The turn about X followed by the one about Z, multiplied out: the two quaternions have only
/// one axis each, so their product needs four products instead of sixteen.
glm::quat turn(HalfTurn x, HalfTurn z) {
    return {x.c * z.c, x.s * z.c, -x.s * z.s, x.c * z.s};
}

/// glm's product of two quaternions, the same sums in the same order, written out here so that
/// it is worked out in registers instead of through a call with both in memory.
[[gnu::always_inline]] inline glm::quat times(glm::quat p, glm::quat q) {
    return {p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z, p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
            p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z, p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x};
}

glm::quat turn(float xDegrees, float zDegrees) {
    return turn(halfTurn(xDegrees), halfTurn(zDegrees));
}

/// Sets a limb's part turned by q about its joint, down being the turn's column along the limb.
template <class Limb>
[[gnu::always_inline]] inline void setTurned(Transform& part, const Limb& limb, glm::quat q, glm::vec3 down) {
    part.setLocalPlacement(limb.joint + down * limb.hang,
                           limb.turnedAtRest ? times(q, limb.restRotation) : q);
}

/// Turns a limb about its joint by a turn about X alone, as most swings are (the walk's, the
/// blows'): the general turn and column with the terms that are zero left out.
template <class Limb> [[gnu::always_inline]] inline void placeTurnedAboutX(const Limb& limb, HalfTurn x) {
    Transform* part = limb.placement;
    if (!part) return;
    const glm::quat q{x.c, x.s, 0.f, 0.f};
    const glm::vec3 down{0.f, 1.f - 2.f * (x.s * x.s), 2.f * (x.c * x.s)};
    setTurned(*part, limb, q, down);
}

/// Turns a limb about its joint. Written out where the pose is written, for it runs for every
/// limb that moves each frame.
template <class Limb, class Swing>
[[gnu::always_inline]] inline void place(const Limb& limb, Swing swing, HalfTurns& xTurns,
                                         HalfTurns& zTurns) {
    const HalfTurn x = xTurns(swing.x);
    if (swing.z == 0.f) return placeTurnedAboutX(limb, x);
    Transform* part = limb.placement;
    if (!part) return;
    const glm::quat q = turn(x, zTurns(swing.z));
    setTurned(*part, limb, q, downAfter(q));
}

/// Places a pair of limbs swung by opposite turns about X alone, as the walk swings them: the
/// second's half turn and column are the first's with the sine's sign turned, so one sine and
/// cosine and one column serve both. False, placing nothing, for any other pair of swings (a
/// turn by zero stays the general way: its sine is +0 on both sides).
template <class Limb, class Swing>
[[gnu::always_inline]] inline bool placeMirrored(const Limb& a, const Limb& b, Swing sa, Swing sb) {
    // Tested on the bits, X in the low half: both turns about Z +0, the X turns of opposite
    // signs only, neither zero nor undefined.
    constexpr std::uint32_t kSign = 0x8000'0000u;
    const auto bitsA = std::bit_cast<std::uint64_t>(sa), bitsB = std::bit_cast<std::uint64_t>(sb);
    const auto xA = static_cast<std::uint32_t>(bitsA);
    if ((bitsA >> 32) != 0 || bitsB != (bitsA ^ kSign) || (xA & ~kSign) - 1u >= 0x7f80'0000u) return false;
    Transform* first = a.placement;
    Transform* second = b.placement;
    if (!first || !second) return false;
    // signedHalfTurn(sa.x) on the bits already tested: the sine's sign is the swing's.
    HalfTurn x = halfTurn(std::bit_cast<float>(xA & ~kSign));
    x.s = std::bit_cast<float>(std::bit_cast<std::uint32_t>(x.s) ^ (xA & kSign));
    const float up = 1.f - 2.f * (x.s * x.s), across = 2.f * (x.c * x.s);
    const glm::quat qa{x.c, x.s, 0.f, 0.f}, qb{x.c, -x.s, 0.f, 0.f};
    setTurned(*first, a, qa, {0.f, up, across});
    setTurned(*second, b, qb, {0.f, up, -across});
    return true;
}

/// Places a pair of limbs both swung about X alone but not mirrored (a punching arm beside a
/// walking one, both arms raised alike): a sine and cosine each without the cache's look-ups, or
/// one for both when the turns are the same. False, placing nothing, when either turns about Z.
template <class Limb, class Swing>
[[gnu::always_inline]] inline bool placeAboutX(const Limb& a, const Limb& b, Swing sa, Swing sb) {
    const auto bitsA = std::bit_cast<std::uint64_t>(sa), bitsB = std::bit_cast<std::uint64_t>(sb);
    if (((bitsA | bitsB) >> 32) != 0) return false;
    const HalfTurn xa = signedHalfTurn(sa.x);
    placeTurnedAboutX(a, xa);
    placeTurnedAboutX(b, bitsA == bitsB ? xa : signedHalfTurn(sb.x));
    return true;
}

} // namespace

void FighterPose::describe(ComponentDescription<FighterPose>& d) {
    d.field("strideRate", &FighterPose::strideRate);
}

void FighterPose::onStart() {
    animatorRef_ = object().getComponent<Animator>();
    if (Animator* animator = animatorRef_.get()) {
        riding_ = animator->boolParameter("Riding");
        flying_ = animator->boolParameter("Flying");
        magnitude_ = animator->floatParameter("InputMagnitude");
    }
    for (const auto& child : object().children())
        if (child->name() == "Model") modelRef_ = child.get();
    if (modelRef_) {
        if (const SceneObject* eye = Camera::mainObject(engine())) lensRef_ = eye->getComponent<Camera>();
        findLimb(limbs_[0], "LeftArm");
        findLimb(limbs_[1], "RightArm");
        findLimb(limbs_[2], "LeftLeg");
        findLimb(limbs_[3], "RightLeg");
    }
    relink();
}

void FighterPose::findLimb(Limb& limb, const char* name) {
    for (const auto& child : modelRef_->children()) {
        if (child->name() != name) continue;
        const Transform& t = child->transform();
        // A capsule is two of its scale high: its upper end is one scale above its middle.
        const glm::vec3 joint = t.localPosition() + glm::vec3(0.f, t.localScale().y * 0.9f, 0.f);
        limb = {child.get(),
                nullptr,
                t.localRotation(),
                joint,
                t.localPosition().y - joint.y,
                t.localRotation() != glm::quat(1.f, 0.f, 0.f, 0.f)};
        return;
    }
}

void FighterPose::relink() {
    goneSeen_ = SceneObject::goneCount();
    animator_ = animatorRef_.get();
    lens_ = lensRef_.get();
    SceneObject* model = modelRef_.get();
    model_ = model ? &model->transform() : nullptr;
    for (Limb& limb : limbs_) {
        SceneObject* part = limb.part.get();
        limb.placement = part ? &part->transform() : nullptr;
    }
}

void FighterPose::onUpdate() {
    if (SceneObject::goneCount() != goneSeen_) relink();
    const Animator* animator = animator_;
    if (!model_ || !animator) return;
    // Most fighters stand for many frames: nothing to work out until their animator changes.
    if (!settled(*animator)) takePose(*animator);
}

void FighterPose::takePose(const Animator& animator) {
    const Action now = action(animator);
    settledAt_ = kNever;
    const std::uint64_t changes = animator.changes();
    if (stanceAt_ != changes) {
        stance_ = {animator.getBool(riding_), animator.getBool(flying_),
                   std::clamp(animator.getFloat(magnitude_), 0.f, 1.f)};
        stanceAt_ = changes;
    }
    const Stance& stance = stance_;
    Pose pose;
    walk(pose, stance, time().deltaTime);
    const double t = now != Action::None ? animator.stateTime() : 0.0;
    if (now != Action::None) act(pose, now, t);
    // The parts only move when the pose changes, and only where they can be seen. The poses are
    // compared by their bits: a turn by -0 degrees places a part just as one by +0 does, and
    // writing it again costs less than testing each angle as a number.
    if (!written_ || !sameBits(pose, shown_)) {
        if (!seen()) return;
        write(pose);
    }
    const bool holds = stance.riding || stance.flying || stance.magnitude <= kStill;
    if (holds && (now == Action::None || t >= ended(now))) settledAt_ = changes;
}

// A settled pose held no action, and every state played since would count as a change; only a
// default state renamed while it plays (it counts no play) is read by its name.
bool FighterPose::settled(const Animator& animator) const {
    if (animator.changes() != settledAt_) return false;
    return animator.plays() != 0 || animator.currentState() == state_;
}

bool FighterPose::seen() const {
    const Camera* lens = lens_;
    if (!lens) return true;
    const View& view = viewThrough(*lens, time().frameCount);
    // A ball around the fighter against a cone about the view that holds the screen's corners,
    // in squared lengths: the ball touches the cone while its distance off the line of sight is
    // within the room the cone leaves there.
    const glm::vec3 offset = transform().position() - view.eye;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared > view.farSquared) return false;
    const float along = glm::dot(offset, view.forward);
    const float room = kFighterReach * view.slant + along * view.spread;
    return room >= 0.f && distanceSquared - along * along <= room * room;
}

void FighterPose::write(const Pose& pose) {
    // Only what changed is written: each write marks the part's subtree for a new world placement.
    const bool all = !written_;
    const Pose& was = shown_;
    // Kept apart: a blow that spreads the arms while they swing would have one cache thrash
    // between the swing's size and the spread's.
    HalfTurns xTurns, zTurns;
    const bool leftArm = all || !sameBits(was.leftArm, pose.leftArm);
    const bool rightArm = all || !sameBits(was.rightArm, pose.rightArm);
    if (!(leftArm && rightArm &&
          (placeMirrored(limbs_[0], limbs_[1], pose.leftArm, pose.rightArm) ||
           placeAboutX(limbs_[0], limbs_[1], pose.leftArm, pose.rightArm)))) {
        if (leftArm) place(limbs_[0], pose.leftArm, xTurns, zTurns);
        if (rightArm) place(limbs_[1], pose.rightArm, xTurns, zTurns);
    }
    const bool leftLeg = all || !sameBits(was.leftLeg, pose.leftLeg);
    const bool rightLeg = all || !sameBits(was.rightLeg, pose.rightLeg);
    if (!(leftLeg && rightLeg && placeMirrored(limbs_[2], limbs_[3], pose.leftLeg, pose.rightLeg))) {
        if (leftLeg) place(limbs_[2], pose.leftLeg, xTurns, zTurns);
        if (rightLeg) place(limbs_[3], pose.rightLeg, xTurns, zTurns);
    }
    Transform& body = *model_;
    if (all || !sameBits(was.lean, pose.lean)) body.setLocalRotation(turn(pose.lean, 0.f));
    if (all || was.drop != pose.drop) body.setLocalPosition({0.f, -pose.drop, 0.f});
    if (all || was.size != pose.size) body.setLocalScale(glm::vec3(pose.size));
    shown_ = pose;
    written_ = true;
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
    phase_ = wrapped(phase_ + seconds * strideRate * (0.5f + magnitude) * 2.f * kPi);
    const float swing = std::sin(phase_) * 40.f * magnitude;
    pose.leftLeg.x = swing;
    pose.rightLeg.x = -swing;
    pose.leftArm.x = -swing * 0.8f;
    pose.rightArm.x = swing * 0.8f;
    pose.lean = 6.f * magnitude;
}

FighterPose::Action FighterPose::actionPlayed(const Animator& animator) {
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

double FighterPose::ended(Action action) {
    // Each action's last ramp or reach, with a margin for the rounding of the state's time to
    // a float; from then on it poses the same until another state plays.
    constexpr double kMargin = 0.01;
    switch (action) {
    case Action::RightPunch:
    case Action::LeftPunch:
        return kPunchSeconds + kMargin;
    case Action::Kick:
        return kKickSeconds + kMargin;
    case Action::WindUp:
        return kWindUpSeconds + kMargin;
    case Action::Attack:
        return kSlamBackFrom + kSlamBackSeconds + kMargin;
    case Action::Hit:
        return kRecoilSeconds + kMargin;
    case Action::Death:
        return kFadeFrom + kFadeSeconds + kMargin;
    case Action::None:
        break;
    }
    return 0.0;
}

void FighterPose::act(Pose& pose, Action action, double t) {
    if (action == Action::RightPunch || action == Action::LeftPunch) {
        Swing& arm = action == Action::RightPunch ? pose.rightArm : pose.leftArm;
        arm = {-95.f * reachOut(t, kPunchSeconds), 0.f};
    } else if (action == Action::Kick) {
        const float e = reachOut(t, kKickSeconds);
        pose.rightLeg.x = -85.f * e;
        pose.leftLeg.x = 10.f * e;
        pose.lean = -12.f * e;
    } else if (action == Action::WindUp) {
        const float u = ramp(t, 0.f, kWindUpSeconds);
        pose.leftArm = pose.rightArm = {-165.f * u, 0.f};
        pose.leftArm.z = -15.f * u;
        pose.rightArm.z = 15.f * u;
        pose.lean = -14.f * u;
    } else if (action == Action::Attack) {
        const float slam = ramp(t, 0.f, kSlamSeconds), back = ramp(t, kSlamBackFrom, kSlamBackSeconds);
        pose.leftArm.x = pose.rightArm.x = (-165.f + 105.f * slam) * (1.f - back);
        pose.lean = 18.f * slam * (1.f - back);
    } else if (action == Action::Hit) {
        const float h = 1.f - ramp(t, 0.f, kRecoilSeconds);
        pose.lean = -25.f * h;
        pose.leftArm.z -= 25.f * h;
        pose.rightArm.z += 25.f * h;
    } else if (action == Action::Death) {
        const float fall = ramp(t, 0.f, kFallSeconds), fade = ramp(t, kFadeFrom, kFadeSeconds);
        pose = Pose{};
        pose.lean = -90.f * fall;
        pose.leftArm.z = -60.f * fall;
        pose.rightArm.z = 60.f * fall;
        pose.drop = 0.6f * fall + 0.5f * fade;
        pose.size = 1.f - 0.9f * fade;
    }
}

} // namespace sky
