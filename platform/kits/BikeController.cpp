/*
 * Drives a bike by writing its transform at each fixed step, as long as rider_ is set. mount()
 * seats the hero as a child of the bike, so moving the bike carries the hero along, and dismount()
 * undoes this. Within a step, ride() settles the speed, steers and moves, and the crash probe then
 * looks ahead from the new place. The on-screen controls are chosen from rider_ at every update.
 */
#include "platform/kits/BikeController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/VirtualInput.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/KitEvents.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {
// Speeds stay in km/h until the bike is moved: 90 km/h is 25 metres per second.
constexpr float kKilometresPerHourToMetresPerSecond = 1.f / 3.6f;
/// The stick pointing further back than this from the heading (about 115 degrees) brakes.
constexpr float kBrakeCosine = -0.42f;
/// Below this speed (km/h) the bike turns only a share of its full rate, at least the crawl share.
constexpr float kFullTurnSpeed = 20.f;
constexpr float kCrawlTurnShare = 0.35f;
} // namespace

void BikeController::describe(ComponentDescription<BikeController>& d) {
    d.field("acceleration", &BikeController::acceleration).field("braking", &BikeController::braking);
    d.field("drag", &BikeController::drag).field("maxSpeed", &BikeController::maxSpeed);
    d.field("turnSpeed", &BikeController::turnSpeed).field("front", &BikeController::front);
    d.field("seat", &BikeController::seat).field("crashSpeed", &BikeController::crashSpeed);
    d.field("probeLength", &BikeController::probeLength);
    d.field("mountControl", &BikeController::mountControl)
        .field("dismountControl", &BikeController::dismountControl);
    d.field("view", &BikeController::view);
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
    // Kept in a local because rider_ is cleared before the hero is placed. With no rider the call
    // does nothing.
    SceneObject* hero = rider_.get();
    if (!hero) return;
    rider_ = nullptr;
    hero->setParent(nullptr, true);
    hero->transform().setRotation(transform().rotation());
    // Set down beside the bike, not inside it.
    hero->transform().setPosition(transform().position() - transform().right() * 1.5f);
    // Comes last, so the hero's controller and body are switched on again only once the hero
    // stands in its new place.
    pauseRider(*hero, false);
}

// Each component is optional; one the hero lacks is passed over.
void BikeController::pauseRider(SceneObject& hero, bool paused) {
    if (auto* controller = hero.getComponent<HeroController>()) controller->setEnabled(!paused);
    if (auto* body = hero.getComponent<Body>()) body->setEnabled(!paused);
    if (auto* animator = hero.getComponent<Animator>()) animator->setBool("Riding", paused);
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
    // The speed is compared first, so slower steps cast no ray.
    if (speed > crashSpeed && probeHits()) crash();
}

void BikeController::ride(float seconds) {
    const auto* input = engine().service<VirtualInput>();
    const glm::vec3 wanted = input ? HeroController::groundDirection(*input, view.get()) : glm::vec3(0.f);
    const float strength = glm::length(wanted);
    glm::vec3 heading = transform().forward();
    // Flattened to the ground plane. The tiny z keeps normalize() from dividing by zero when the
    // bike points straight up or down.
    heading = glm::normalize(glm::vec3(heading.x, 0.f, heading.z) + glm::vec3(0.f, 0.f, 1e-6f));
    // Testing strength first guards the division. A stick straight back gives a cosine of -1 and
    // brakes; one straight to the side gives 0, so the bike turns and accelerates.
    const bool backwards = strength > 0.f && glm::dot(heading, wanted / strength) < kBrakeCosine;
    if (strength <= 0.f)
        speed -= drag * seconds;
    else if (backwards)
        speed -= braking * strength * seconds;
    else
        speed += acceleration * strength * seconds;
    // The lower bound of 0 means that braking ends in a standstill, not in reverse.
    speed = std::clamp(speed, 0.f, maxSpeed);
    // No steering while braking: the bike slows in a straight line instead of swinging round
    // toward the stick.
    if (strength > 0.f && !backwards) steer(wanted / strength, seconds);
    // The forward direction is read again here, so the move already follows this step's turn. At
    // 36 km/h a step of 0.02 s covers 0.2 metres.
    transform().translate(transform().forward() * speed * kKilometresPerHourToMetresPerSecond * seconds);
}

// Expects wanted at unit length. Heading along +z with a wish along +x gives atan2(1, 0), a turn
// of 90 degrees still to make.
void BikeController::steer(glm::vec3 wanted, float seconds) {
    const glm::vec3 f = transform().forward();
    const glm::vec3 heading = glm::normalize(glm::vec3(f.x, 0.f, f.z) + glm::vec3(0.f, 0.f, 1e-6f));
    // Positive turns take forward toward the right, as the heading's cross product with the wish.
    const float off =
        glm::degrees(std::atan2(heading.z * wanted.x - heading.x * wanted.z, glm::dot(heading, wanted)));
    // At 5 km/h the share would be 0.25 and is raised to 0.35; at 10 it is 0.5, and from 20 on it
    // is 1.
    const float grip = std::clamp(speed / kFullTurnSpeed, kCrawlTurnShare, 1.f);
    const float most = turnSpeed * grip * seconds;
    // Limited to the angle still missing, so the bike does not overshoot. At 90 degrees per second
    // and full grip, a 0.02 s step turns at most 1.8 degrees.
    transform().rotateLocal({0.f, std::clamp(off, -most, most), 0.f});
}

bool BikeController::probeHits() const {
    const auto* world = engine().service<PhysicsWorld>();
    // Without a physics world there is nothing to hit, so the bike never crashes.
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
    // dismount() leaves the speed as it is, so without this the next rider would set off at the
    // speed of the crash.
    speed = 0.f;
    dismount();
    // Reported after the hero is set down, so rider() is already empty for whoever handles it.
    if (auto* events = engine().service<KitEvents>()) events->reportBikeCrashed();
}

} // namespace sky
