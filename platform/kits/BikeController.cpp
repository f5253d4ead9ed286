#include "platform/kits/BikeController.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/VirtualInput.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/KitEvents.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace sky {

namespace {
constexpr float kKilometresPerHourToMetresPerSecond = 1.f / 3.6f;
} // namespace

void BikeController::describe(ComponentDescription<BikeController>& d) {
    d.field("acceleration", &BikeController::acceleration).field("braking", &BikeController::braking);
    d.field("drag", &BikeController::drag).field("maxSpeed", &BikeController::maxSpeed);
    d.field("turnSpeed", &BikeController::turnSpeed).field("front", &BikeController::front);
    d.field("seat", &BikeController::seat).field("crashSpeed", &BikeController::crashSpeed);
    d.field("probeLength", &BikeController::probeLength);
    d.field("mountControl", &BikeController::mountControl)
        .field("dismountControl", &BikeController::dismountControl);
    d.operation("Mount", &BikeController::Mount).operation("Dismount", &BikeController::Dismount);
}

void BikeController::Mount() {
    if (SceneObject* hero = engine().findWithTag("Player")) mount(*hero);
}

void BikeController::Dismount() {
    dismount();
}

void BikeController::mount(SceneObject& hero) {
    if (rider_ || !object().activeInHierarchy()) return;
    rider_ = &hero;
    hero.setParent(&object(), false);
    hero.transform().setLocalPosition(seat);
    hero.transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    pauseRider(hero, true);
}

void BikeController::dismount() {
    SceneObject* hero = rider_.get();
    if (!hero) return;
    rider_ = nullptr;
    hero->setParent(nullptr, true);
    hero->transform().setRotation(transform().rotation());
    // Set down beside the bike, not inside it.
    hero->transform().setPosition(transform().position() - transform().right() * 1.5f);
    pauseRider(*hero, false);
}

void BikeController::pauseRider(SceneObject& hero, bool paused) {
    if (auto* controller = hero.getComponent<HeroController>()) controller->setEnabled(!paused);
    if (auto* body = hero.getComponent<Body>()) body->setEnabled(!paused);
}

void BikeController::showControls() {
    showObject(mountControl, !rider_);
    showObject(dismountControl, rider_ != nullptr);
}

void BikeController::onDisable() {
    showObject(mountControl, false);
    showObject(dismountControl, false);
}

void BikeController::onFixedUpdate() {
    if (!rider_) return;
    ride(time().fixedDeltaTime);
    if (speed > crashSpeed && probeHits()) crash();
}

void BikeController::ride(float seconds) {
    const auto* input = engine().service<VirtualInput>();
    const float throttle = input ? input->axis(HeroController::kVertical) : 0.f;
    const float steer = input ? input->axis(HeroController::kHorizontal) : 0.f;
    if (throttle > 0.f)
        speed += acceleration * throttle * seconds;
    else if (throttle < 0.f)
        speed += braking * throttle * seconds;
    else
        speed -= drag * seconds;
    speed = std::clamp(speed, 0.f, maxSpeed);
    transform().rotateLocal({0.f, steer * turnSpeed * seconds, 0.f});
    transform().translate(transform().forward() * speed * kKilometresPerHourToMetresPerSecond * seconds);
}

bool BikeController::probeHits() const {
    const auto* world = engine().service<PhysicsWorld>();
    if (!world) return false;
    const SceneObject& bike = object();
    auto partOfBike = [&bike](const SceneObject& o) {
        for (const SceneObject* p = &o; p; p = p->parent())
            if (p == &bike) return true;
        return false;
    };
    return world->raycast(transform().transformPoint(front), transform().forward(), probeLength, partOfBike)
        .has_value();
}

void BikeController::crash() {
    if (crashSound) crashSound();
    speed = 0.f;
    dismount();
    if (auto* events = engine().service<KitEvents>()) events->reportBikeCrashed();
}

} // namespace sky
