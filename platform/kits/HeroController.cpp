#include "platform/kits/HeroController.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/VirtualInput.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/KitEvents.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {
/// Half-angle of the cone in front of the hero that a blow reaches (cos 60°).
constexpr float kFrontCone = 0.5f;
} // namespace

void HeroController::describe(ComponentDescription<HeroController>& d) {
    d.field("walkSpeed", &HeroController::walkSpeed).field("sprintSpeed", &HeroController::sprintSpeed);
    d.field("flySpeed", &HeroController::flySpeed).field("groundHeight", &HeroController::groundHeight);
    d.field("maxHealth", &HeroController::maxHealth).field("maxStamina", &HeroController::maxStamina);
    d.field("staminaUse", &HeroController::staminaUse).field("staminaRefill", &HeroController::staminaRefill);
    d.field("punchDamage", &HeroController::punchDamage).field("kickDamage", &HeroController::kickDamage);
    d.field("attackReach", &HeroController::attackReach);
}

void HeroController::onCreate() {
    currentHealth = static_cast<float>(maxHealth);
    currentStamina = maxStamina;
}

void HeroController::onUpdate() {
    const auto* input = engine().service<VirtualInput>();
    if (dead_ || !input) return;
    move(*input, time().deltaTime);
    if (input->buttonDown(kPunch)) punch();
    if (input->buttonDown(kKick)) kick();
}

void HeroController::move(const VirtualInput& input, float seconds) {
    glm::vec3 ground{input.axis(kHorizontal), 0.f, input.axis(kVertical)};
    setInputMagnitude(std::min(1.f, glm::length(ground)));
    updateStamina(input.buttonHeld(kSprint), inputMagnitude > 0.f, seconds);
    const float climb = (input.buttonHeld(kFlyUp) ? 1.f : 0.f) - (input.buttonHeld(kFlyDown) ? 1.f : 0.f);
    if (inputMagnitude > 0.f) {
        ground = glm::normalize(ground) * inputMagnitude;
        transform().lookAt(transform().position() + ground);
    }
    const float speed = sprinting_ ? sprintSpeed : walkSpeed;
    glm::vec3 position =
        transform().position() + (ground * speed + glm::vec3(0, climb * flySpeed, 0)) * seconds;
    position.y = std::max(position.y, groundHeight);
    transform().setPosition(position);
}

void HeroController::setInputMagnitude(float magnitude) {
    inputMagnitude = magnitude;
    if (auto* animator = object().getComponent<Animator>()) animator->setFloat("InputMagnitude", magnitude);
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

void HeroController::punch() {
    if (dead_) return;
    AnimationEvents::raise(object(), rightPunchNext_ ? "RightPunch" : "LeftPunch");
    rightPunchNext_ = !rightPunchNext_;
    strike(punchDamage);
}

void HeroController::kick() {
    if (dead_) return;
    AnimationEvents::raise(object(), "Kick");
    strike(kickDamage);
}

void HeroController::strike(float damage) {
    const glm::vec3 from = transform().position();
    const glm::vec3 facing = transform().forward();
    // Gathered first, since a blow may change the scene; the list is kept for its capacity.
    targets_.clear();
    engine().forEachComponent<EnemyAI>([this](EnemyAI& enemy) { targets_.push_back(&enemy); });
    for (EnemyAI* enemy : targets_) {
        const glm::vec3 offset = enemy->transform().position() - from;
        const float distance = glm::length(offset);
        if (distance > attackReach || enemy->isDead() || !enemy->enabled()) continue;
        if (distance > 0.f && glm::dot(offset / distance, facing) < kFrontCone) continue;
        enemy->takeDamage(damage, &object());
    }
}

void HeroController::takeDamage(float amount) {
    if (dead_ || amount <= 0.f) return;
    currentHealth = std::max(0.f, currentHealth - amount);
    if (currentHealth > 0.f) return;
    dead_ = true;
    sprinting_ = false;
    setInputMagnitude(0.f);
    if (auto* events = engine().service<KitEvents>()) events->reportHeroDied();
}

void HeroController::revive() {
    dead_ = false;
    currentHealth = static_cast<float>(maxHealth);
    currentStamina = maxStamina;
}

} // namespace sky
