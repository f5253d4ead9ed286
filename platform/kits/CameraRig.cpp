#include "platform/kits/CameraRig.h"

#include "platform/core/Engine.h"
#include "platform/core/SameBits.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/kits/BikeController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/InterfaceClicks.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {
/// How quickly the camera swings behind a ridden bike, as a rate per second.
constexpr float kBehindBikeRate = 2.5f;
/// Nearer its focus than this, the camera keeps the way it faced.
constexpr float kLeastReach = 1e-5f;

float ease(float rate, float seconds) {
    return 1.f - std::exp(-rate * seconds);
}

/// Degrees from a to b the short way round.
float angleBetween(float a, float b) {
    return std::remainder(b - a, 360.f);
}
} // namespace

void CameraRig::describe(ComponentDescription<CameraRig>& d) {
    d.field("target", &CameraRig::target).field("distance", &CameraRig::distance);
    d.field("height", &CameraRig::height).field("pitch", &CameraRig::pitch);
    d.field("minPitch", &CameraRig::minPitch).field("maxPitch", &CameraRig::maxPitch);
    d.field("smoothing", &CameraRig::smoothing).field("dragTurnRate", &CameraRig::dragTurnRate);
    d.field("keyTurnRate", &CameraRig::keyTurnRate).field("groundHeight", &CameraRig::groundHeight);
    d.field("clearance", &CameraRig::clearance).field("dragArea", &CameraRig::dragArea);
}

SceneObject* CameraRig::followed() const {
    SceneObject* t = target.get();
    if (!t) return nullptr;
    SceneObject* carrier = t->parent();
    return carrier && carrier->getComponent<BikeController>() ? carrier : t;
}

void CameraRig::onStart() {
    snap();
}

void CameraRig::snap() {
    const SceneObject* f = followed();
    if (!f) return;
    const glm::vec3 facing = f->transform().forward();
    yaw_ = glm::degrees(std::atan2(facing.x, facing.z));
    focus_ = f->transform().position() + glm::vec3(0.f, height, 0.f);
    reach_ = distance;
    placed_ = true;
    place(0.f, 0.f);
}

void CameraRig::onUpdate() {
    const SceneObject* f = followed();
    if (!f) return;
    if (!placed_) snap();
    const float seconds = time().unscaledDeltaTime;
    turn(seconds, f != target.get());
    const glm::vec3 wanted = f->transform().position() + glm::vec3(0.f, height, 0.f);
    const float eased = ease(smoothing, seconds);
    focus_ += (wanted - focus_) * eased;
    place(seconds, eased);
}

void CameraRig::findSticks() {
    VirtualInput* sticks = engine().service<VirtualInput>();
    if (!sticks) return;
    turnX_ = sticks->axisHandle(kTurnX);
    turnY_ = sticks->axisHandle(kTurnY);
    sticks_ = sticks;
}

void CameraRig::turn(float seconds, bool riding) {
    if (!input_) input_ = engine().service<Input>();
    if (!sticks_) findSticks();
    const Input* input = input_;
    const VirtualInput* sticks = sticks_;
    float yawTurn = sticks ? sticks->axis(turnX_) * keyTurnRate * seconds : 0.f;
    float pitchTurn = sticks ? sticks->axis(turnY_) * keyTurnRate * seconds : 0.f;
    const bool drag = input && dragging(*input);
    if (drag) {
        yawTurn += input->axis("Mouse X") * dragTurnRate;
        pitchTurn -= input->axis("Mouse Y") * dragTurnRate;
    }
    if (riding && !drag && yawTurn == 0.f) {
        const glm::vec3 heading = followed()->transform().forward();
        const float behind = glm::degrees(std::atan2(heading.x, heading.z));
        yawTurn = angleBetween(yaw_, behind) * ease(kBehindBikeRate, seconds);
    }
    if (yawTurn != 0.f) yaw_ = std::remainder(yaw_ + yawTurn, 360.f);
    pitch = std::clamp(pitch + pitchTurn, minPitch, maxPitch);
}

bool CameraRig::dragging(const Input& input) const {
    if (input.pointerHeld(1)) return true;
    if (!input.pointerHeld(0)) return false;
    const auto* clicks = engine().service<InterfaceClicks>();
    const SceneObject* pressed = clicks ? clicks->lastPressed() : nullptr;
    return !pressed || pressed == dragArea.get();
}

void CameraRig::aim() {
    if (aim_.yaw == yaw_ && aim_.pitch == pitch) return;
    aim_.yaw = yaw_;
    aim_.pitch = pitch;
    const float yawRadians = glm::radians(yaw_), pitchRadians = glm::radians(pitch);
    aim_.look = {std::sin(yawRadians) * std::cos(pitchRadians), -std::sin(pitchRadians),
                 std::cos(yawRadians) * std::cos(pitchRadians)};
    // Looking along `look` with no roll: the pitch about X, then the yaw about up.
    aim_.rotation =
        glm::angleAxis(yawRadians, glm::vec3(0, 1, 0)) * glm::angleAxis(pitchRadians, glm::vec3(1, 0, 0));
}

void CameraRig::place(float seconds, float eased) {
    aim();
    const glm::vec3 look = aim_.look;
    const float free = freeDistance(focus_, -look);
    // Closer at once when something comes between, back out gently when it has gone.
    reach_ = free < reach_ ? free : reach_ + (free - reach_) * eased;
    if (seconds == 0.f) reach_ = free;
    glm::vec3 at = focus_ - look * reach_;
    const float lowest = groundHeight + clearance;
    Transform& placement = transform();
    placement.setPosition({at.x, std::max(at.y, lowest), at.z});
    // Held above the ground or right at the focus, the camera no longer looks along `look`.
    if (at.y < lowest || reach_ <= kLeastReach) {
        placement.lookAt(focus_);
        turned_.reset();
        return;
    }
    // Turned as last time and nothing else has turned it: written again, the rotation would be
    // the same, and everything that reads the camera's placement would work it out anew.
    // Compared bit for bit: an aim of the same bits gives the same rotation to the last bit.
    if (turned_ && sameBits(turned_->aimed, aim_.rotation) &&
        sameBits(turned_->rotation, placement.rotation()))
        return;
    placement.setRotation(aim_.rotation);
    turned_ = Turned{aim_.rotation, placement.rotation()};
}

float CameraRig::freeDistance(glm::vec3 focus, glm::vec3 back) {
    if (!world_) world_ = engine().service<PhysicsWorld>();
    if (!world_) return distance;
    const auto hit = world_->raycastPastBodies(focus, back, distance + clearance);
    return hit ? std::max(0.f, hit->distance - clearance) : distance;
}

} // namespace sky
