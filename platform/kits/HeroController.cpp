#include "platform/kits/HeroController.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SameBits.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/VirtualInput.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Facing.h"
#include "platform/kits/KitEvents.h"
#include "platform/physics/Body.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {
/// Height above the ground from which the hero counts as flying, for its pose.
constexpr float kFlyingHeight = 0.05f;
/// Movement input weaker than this leaves the hero facing as it was.
constexpr float kLeastTurn = 1e-6f;
/// One less the cosine of the smallest turn worth making (about a twentieth of a degree).
constexpr float kSameWay = 5e-7f;
} // namespace

void HeroController::describe(ComponentDescription<HeroController>& d) {
    d.field("walkSpeed", &HeroController::walkSpeed).field("sprintSpeed", &HeroController::sprintSpeed);
    d.field("flySpeed", &HeroController::flySpeed).field("groundHeight", &HeroController::groundHeight);
    d.field("maxHealth", &HeroController::maxHealth).field("maxStamina", &HeroController::maxStamina);
    d.field("staminaUse", &HeroController::staminaUse).field("staminaRefill", &HeroController::staminaRefill);
    d.field("punchDamage", &HeroController::punchDamage).field("kickDamage", &HeroController::kickDamage);
    d.field("attackReach", &HeroController::attackReach).field("punchArc", &HeroController::punchArc);
    d.field("kickReach", &HeroController::kickReach).field("kickArc", &HeroController::kickArc);
    d.field("blowInterval", &HeroController::blowInterval).field("knockBack", &HeroController::knockBack);
    d.field("view", &HeroController::view);
}

void HeroController::onCreate() {
    place_.bind(object());
    currentHealth = static_cast<float>(maxHealth);
    currentStamina = maxStamina;
    squad_.reserve(8); // a level's enemies join without growing it in the middle of a fight
}

void HeroController::onStart() {
    body_ = object().getComponent<Body>();
    findAnimator();
    if (Animator* a = animator()) a->setFloat(magnitudeParameter_, inputMagnitude);
}

void HeroController::findAnimator() {
    animator_ = object().getComponent<Animator>();
    Animator* a = animator();
    if (!a) return;
    magnitudeParameter_ = a->floatParameter("InputMagnitude");
    flyingParameter_ = a->boolParameter("Flying");
}

const VirtualInput* HeroController::controls() {
    if (input_) return input_;
    // Found once: a service is looked up by comparing type names, and each name by a map search.
    input_ = engine().service<VirtualInput>();
    if (!input_) return nullptr;
    controls_ = {input_->axisHandle(kHorizontal), input_->axisHandle(kVertical),
                 input_->buttonHandle(kSprint),   input_->buttonHandle(kFlyUp),
                 input_->buttonHandle(kFlyDown),  input_->buttonHandle(kPunch),
                 input_->buttonHandle(kKick)};
    return input_;
}

void HeroController::onUpdate() {
    const VirtualInput* input = controls();
    if (dead_ || !input) return;
    move(*input, object().engine().time().deltaTime);
    if (input->buttonDown(controls_.punch)) punch();
    if (input->buttonDown(controls_.kick)) kick();
}

glm::vec3 HeroController::groundDirection(const VirtualInput& input, const SceneObject* view) {
    return groundDirection({input.axis(kHorizontal), input.axis(kVertical)}, view);
}

glm::vec3 HeroController::groundDirection(glm::vec2 stick, const SceneObject* view) {
    const float strength = std::min(1.f, glm::length(stick));
    if (strength <= 0.f) return glm::vec3(0.f);
    glm::vec3 forward{0.f, 0.f, 1.f};
    if (view) {
        const glm::vec3 facing = view->transform().forward();
        const glm::vec2 flat{facing.x, facing.z};
        // A camera looking straight down has no facing on the ground: keep the world's.
        if (glm::length(flat) > 1e-3f) forward = glm::normalize(glm::vec3(flat.x, 0.f, flat.y));
    }
    const glm::vec3 right{forward.z, 0.f, -forward.x};
    return glm::normalize(right * stick.x + forward * stick.y) * strength;
}

void HeroController::move(const VirtualInput& input, float seconds) {
    const Controls& c = controls_;
    const Steered& steered = steering({input.axis(c.horizontal), input.axis(c.vertical)});
    const glm::vec3 ground = steered.ground;
    setInputMagnitude(steered.magnitude);
    updateStamina(input.buttonHeld(c.sprint), inputMagnitude > 0.f, seconds);
    place_.check();
    Body* body = this->body();
    if (body && !body->enabled()) body = nullptr;
    const float climb = steerFlight(body, (input.buttonHeld(c.flyUp) ? 1.f : 0.f) -
                                              (input.buttonHeld(c.flyDown) ? 1.f : 0.f));
    if (inputMagnitude > kLeastTurn) face(steered.way);
    const float speed = sprinting_ ? sprintSpeed : walkSpeed;
    glm::vec3 position = place_.position() + (ground * speed + glm::vec3(0, climb * flySpeed, 0)) * seconds;
    position.y = std::max(position.y, groundHeight);
    place_.setPosition(position);
    if (const bool flying = airborne(body); flying != flyingPose_) {
        if (Animator* a = animator()) {
            flyingPose_ = flying;
            a->setBool(flyingParameter_, flying);
        }
    }
}

const HeroController::Steered& HeroController::steering(glm::vec2 stick) {
    const SceneObject* camera = view.get();
    const glm::quat cameraRotation = camera ? camera->transform().rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    // The same stick and the same camera turn give the same way: worked out once for a stretch
    // walked straight on.
    if (sameBits(stick, steered_.stick) && camera == steered_.camera &&
        sameBits(cameraRotation, steered_.cameraRotation))
        return steered_;
    const glm::vec3 ground = groundDirection(stick, camera);
    const float magnitude = glm::length(ground);
    steered_ = {stick,  camera,    cameraRotation,
                ground, magnitude, magnitude > kLeastTurn ? ground / magnitude : ground};
    return steered_;
}

void HeroController::face(glm::vec3 way) {
    const glm::quat rotation = place_.rotation();
    // Walking straight on: the hero already faces that way, as it did the frame before.
    if (sameBits(way, facedWay_) && sameBits(rotation, facedRotation_)) return;
    if (glm::dot(forwardOf(rotation), way) > 1.f - kSameWay) {
        facedWay_ = way;
        facedRotation_ = rotation;
        return;
    }
    place_.setRotation(turnToward(way));
}

float HeroController::steerFlight(Body* body, float climb) {
    if (!body) return climb;
    // Flying starts with a climb and ends on touching down while descending; in between the
    // hero holds its height, so gravity is off and no fall speed may build up.
    if (climb > 0.f) inFlight_ = true;
    const bool touching = body->grounded() || place_.position().y <= groundHeight;
    if (climb <= 0.f && touching) endFlight();
    if (!inFlight_) return 0.f; // on its feet, flying down would only press it into the ground
    body->useGravity = false;
    body->velocity.y = 0.f;
    return climb;
}

void HeroController::endFlight() {
    if (!inFlight_) return;
    inFlight_ = false;
    if (Body* body = this->body()) body->useGravity = true;
}

bool HeroController::airborne(const Body* body) const {
    // A hero with a body stands on whatever the physics set it on; without one, on groundHeight.
    if (body) return !body->grounded();
    return place_.position().y > groundHeight + kFlyingHeight;
}

void HeroController::setInputMagnitude(float magnitude) {
    if (magnitude == inputMagnitude) return;
    inputMagnitude = magnitude;
    if (Animator* a = animator()) a->setFloat(magnitudeParameter_, magnitude);
}

void HeroController::playState(const char* state) {
    // Also before the start step: a blow or a death may come first.
    if (!animator()) findAnimator();
    if (Animator* a = animator()) a->play(state);
}

void HeroController::updateStamina(bool sprintHeld, bool moving, float seconds) {
    // Running dry ends the sprint until the button is let go, so the hero does not flicker
    // between sprinting and walking on the little stamina each frame gives back.
    if (!sprintHeld) exhausted_ = false;
    sprinting_ = sprintHeld && moving && !exhausted_ && currentStamina > 0.f;
    if (!sprinting_) {
        currentStamina = std::min(maxStamina, currentStamina + staminaRefill * seconds);
        return;
    }
    currentStamina = std::max(0.f, currentStamina - staminaUse * seconds);
    if (currentStamina > 0.f) return;
    sprinting_ = false;
    exhausted_ = true;
}

bool HeroController::readyToStrike() {
    const double now = time().gameTime;
    if (dead_ || now < nextBlow_) return false;
    nextBlow_ = now + blowInterval;
    return true;
}

void HeroController::punch() {
    if (!readyToStrike()) return;
    const char* side = rightPunchNext_ ? "RightPunch" : "LeftPunch";
    rightPunchNext_ = !rightPunchNext_;
    playState(side);
    if (EnemyAI* enemy = nearestInArc(attackReach, punchArc)) land(*enemy, punchDamage, side);
}

void HeroController::kick() {
    if (!readyToStrike()) return;
    playState("Kick");
    if (EnemyAI* enemy = nearestInArc(kickReach, kickArc)) land(*enemy, kickDamage, "Kick");
}

EnemyAI* HeroController::nearestInArc(float reach, float arcDegrees) const {
    const glm::vec3 from = transform().position();
    const glm::vec3 facing = transform().forward();
    const float minimumCosine = std::cos(glm::radians(arcDegrees));
    EnemyAI* nearest = nullptr;
    float nearestDistance = reach;
    for (EnemyAI* enemy : EnemyAI::enabledEnemies()) {
        if (enemy->isDead()) continue;
        const glm::vec3 offset = enemy->transform().position() - from;
        const float distance = glm::length(offset);
        if (distance > nearestDistance) continue;
        if (distance > 0.f && glm::dot(offset / distance, facing) < minimumCosine) continue;
        nearest = enemy;
        nearestDistance = distance;
    }
    return nearest;
}

void HeroController::land(EnemyAI& enemy, float damage, const char* sound) {
    AnimationEvents::raise(object(), sound);
    glm::vec3 away = enemy.transform().position() - transform().position();
    away.y = 0.f;
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : transform().forward();
    enemy.takeHit(damage, &object(), away * knockBack);
}

void HeroController::takeDamage(float amount) {
    if (dead_ || amount <= 0.f) return;
    currentHealth = std::max(0.f, currentHealth - amount);
    if (currentHealth > 0.f) {
        playState("Hit");
        return;
    }
    dead_ = true;
    sprinting_ = false;
    endFlight(); // a hero shot down falls
    setInputMagnitude(0.f);
    playState("Death");
    if (auto* events = engine().service<KitEvents>()) events->reportHeroDied();
}

void HeroController::revive() {
    dead_ = false;
    currentHealth = static_cast<float>(maxHealth);
    currentStamina = maxStamina;
    playState("Idle");
}

void HeroController::join(EnemyAI& enemy) {
    if (std::find(squad_.begin(), squad_.end(), &enemy) == squad_.end()) squad_.push_back(&enemy);
}

void HeroController::leave(EnemyAI& enemy) {
    std::erase(squad_, &enemy);
    endTurn(enemy);
}

bool HeroController::takeTurn(EnemyAI& enemy) {
    if (!turn_) turn_ = &enemy;
    return turn_ == &enemy;
}

void HeroController::endTurn(const EnemyAI& enemy) {
    if (turn_ == &enemy) turn_ = nullptr;
}

} // namespace sky
