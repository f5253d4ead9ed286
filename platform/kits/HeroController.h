#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <string>
#include <vector>

namespace sky {

class EnemyAI;

class VirtualInput;

/// The hero of the character kit: walks and flies from the virtual input manager, sprints on
/// stamina, punches and kicks the enemies in front of it, and dies when its health runs out.
///
/// Virtual controls it reads (on-screen buttons and scenarios drive them):
///   axes "Horizontal" (+1 right, world +X) and "Vertical" (+1 forward, world +Z);
///   buttons "Sprint" (hold), "Jump" (hold: fly up), "Fly Down" (hold: fly down),
///   "Punch" and "Kick" (press).
/// The hero turns to face where it moves and never goes below groundHeight. A punch raises the
/// animation event "RightPunch" or "LeftPunch" (in turn), a kick "Kick", on the hero's object.
/// inputMagnitude is the strength of the movement input, 0 to 1; the hero's animator, where it
/// has one, carries it as the float "InputMagnitude".
class HeroController : public Component {
  public:
    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kVertical = "Vertical";
    static constexpr const char* kSprint = "Sprint";
    static constexpr const char* kFlyUp = "Jump";
    static constexpr const char* kFlyDown = "Fly Down";
    static constexpr const char* kPunch = "Punch";
    static constexpr const char* kKick = "Kick";

    // Designer-set.
    float walkSpeed = 4.f;
    float sprintSpeed = 9.f;
    float flySpeed = 4.f;
    float groundHeight = 0.f;
    int maxHealth = 100;
    float maxStamina = 100.f;
    /// Stamina spent per second of sprinting, and refilled per second of not sprinting.
    float staminaUse = 20.f;
    float staminaRefill = 10.f;
    float punchDamage = 10.f;
    float kickDamage = 15.f;
    /// How far in front of the hero a punch or kick lands.
    float attackReach = 1.8f;

    // Read by the game.
    float currentHealth = 100.f;
    float currentStamina = 100.f;
    float inputMagnitude = 0.f;
    [[nodiscard]] bool isSprinting() const { return sprinting_; }
    [[nodiscard]] bool isDead() const { return dead_; }

    /// Loses health; reaching 0 is a death, reported once.
    void takeDamage(float amount);
    /// Back to full health and stamina: a later death reports again.
    void revive();
    /// What the "Punch" and "Kick" buttons do. Not wired operations: their animation events
    /// share those names.
    void punch();
    void kick();

    static void describe(ComponentDescription<HeroController>& d);

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    void move(const VirtualInput& input, float seconds);
    void updateStamina(bool sprintHeld, bool moving, float seconds);
    void strike(float damage);
    void setInputMagnitude(float magnitude);

    bool sprinting_ = false;
    bool dead_ = false;
    bool exhausted_ = false;
    bool rightPunchNext_ = true;
    std::vector<EnemyAI*> targets_;
};

} // namespace sky
