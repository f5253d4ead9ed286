#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/KeptRef.h"
#include "platform/core/Ref.h"
#include "platform/input/VirtualInput.h"
#include "platform/kits/DirectPlacement.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace sky {

class Body;
class EnemyAI;

/// The hero of the character kit: walks and flies from the virtual input manager, sprints on
/// stamina, punches and kicks, and dies when its health runs out.
///
/// Virtual controls it reads (on-screen buttons and scenarios drive them):
///   axes "Horizontal" (+1 right) and "Vertical" (+1 forward), relative to where `view` (the
///   camera) faces on the ground, or to world +X and +Z without one; buttons "Sprint" (hold),
///   "Jump" (hold: fly up), "Fly Down" (hold: fly down), "Punch" and "Kick" (press).
/// The hero turns to face where it moves and never goes below groundHeight. With a Body it
/// takes off on "Jump", hovers (gravity off) while neither fly button is held, and lands when
/// it touches something beneath while flying down; on foot gravity holds it as usual.
///
/// A punch lands on the one nearest enemy within attackReach and punchArc degrees either side
/// of the hero's facing; a kick reaches kickReach but only kickArc degrees either side. A blow
/// that lands raises the animation event "RightPunch" or "LeftPunch" (in turn) or "Kick" on the
/// hero's object (the hit sound) and hits the enemy (its flash and knock-back); one that misses
/// raises nothing. The animator, where the hero has one, plays "RightPunch", "LeftPunch",
/// "Kick", "Hit" and "Death", carries the float "InputMagnitude" (the strength of the movement
/// input, 0 to 1) and the bool "Flying" (off the ground: not standing on anything, with a Body).
///
/// Enemies chasing the hero join its squad: they keep apart through it and take turns to
/// attack (one holds the turn at a time).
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
    float attackReach = 1.8f;
    float punchArc = 60.f;
    float kickReach = 2.2f;
    float kickArc = 20.f;
    /// Seconds after a blow before the next one: a blow is a swing, not a button's rate.
    float blowInterval = 0.3f;
    /// How far a blow pushes its enemy back.
    float knockBack = 0.6f;
    /// The camera whose facing turns the movement axes; none keeps them on the world's axes.
    Ref<SceneObject> view;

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

    /// The world direction on the ground that the movement axes ask for, at the strength of
    /// the input (length 0 to 1); the bike steers by it too.
    [[nodiscard]] static glm::vec3 groundDirection(const VirtualInput& input, const SceneObject* view);
    /// The same from the stick's two axes (right, forward), however they were read.
    [[nodiscard]] static glm::vec3 groundDirection(glm::vec2 stick, const SceneObject* view);

    // The squad of enemies chasing this hero.
    void join(EnemyAI& enemy);
    void leave(EnemyAI& enemy);
    [[nodiscard]] const std::vector<EnemyAI*>& squad() const { return squad_; }
    /// True when the enemy holds the turn to attack, or could take it.
    bool takeTurn(EnemyAI& enemy);
    void endTurn(const EnemyAI& enemy);

    static void describe(ComponentDescription<HeroController>& d);

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    /// Paused (riding the bike, say): it stands still in its pose, not mid-stride, and is no
    /// longer held up in the air.
    void onDisable() override {
        setInputMagnitude(0.f);
        endFlight();
    }

  private:
    /// The buttons and axes the hero reads each frame, found once on the service found once.
    struct Controls {
        VirtualInput::Axis horizontal, vertical;
        VirtualInput::Button sprint, flyUp, flyDown, punch, kick;
    };
    [[nodiscard]] const VirtualInput* controls();
    void findAnimator();
    [[nodiscard]] Animator* animator() { return animator_.get(); }
    [[nodiscard]] Body* body() { return body_.get(); }
    void move(const VirtualInput& input, float seconds);
    struct Steered;
    /// groundDirection for the stick and the camera (`view`) as they are now.
    [[nodiscard]] const Steered& steering(glm::vec2 stick);
    /// Turns to face the way given on the ground (of length 1).
    void face(glm::vec3 way);
    /// With a body (its enabled Body, or null): "Jump" takes off and the hero then hovers until
    /// "Fly Down" sets it down. Returns the climb to make (-1 to 1).
    [[nodiscard]] float steerFlight(Body* body, float climb);
    void endFlight();
    void updateStamina(bool sprintHeld, bool moving, float seconds);
    [[nodiscard]] bool readyToStrike();
    [[nodiscard]] EnemyAI* nearestInArc(float reach, float arcDegrees) const;
    void land(EnemyAI& enemy, float damage, const char* sound);
    /// body: its enabled Body, or null.
    [[nodiscard]] bool airborne(const Body* body) const;
    void setInputMagnitude(float magnitude);
    void playState(const char* state);

    bool sprinting_ = false;
    bool dead_ = false;
    bool exhausted_ = false;
    bool rightPunchNext_ = true;
    double nextBlow_ = 0.0;
    std::vector<EnemyAI*> squad_;
    EnemyAI* turn_ = nullptr;
    VirtualInput* input_ = nullptr;
    Controls controls_;
    /// Only ever set with findAnimator(): the parameters belong to this animator.
    KeptRef<Animator> animator_;
    Animator::FloatParameter magnitudeParameter_;
    Animator::BoolParameter flyingParameter_;
    KeptRef<Body> body_;
    /// The hero's own position and rotation, read and set the short way under a level's group.
    DirectPlacement place_;
    bool flyingPose_ = false;
    bool inFlight_ = false;
    /// The last ground direction worked out, what it was worked out from, its strength and the
    /// way it points (of length 1, once it has a strength).
    struct Steered {
        glm::vec2 stick{0.f};
        const SceneObject* camera = nullptr;
        glm::quat cameraRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 ground{0.f};
        float magnitude = 0.f;
        glm::vec3 way{0.f};
    } steered_;
    /// The last way found already faced, and the rotation that faced it: the same two again
    /// need no look.
    glm::vec3 facedWay_{0.f};
    glm::quat facedRotation_{0.f, 0.f, 0.f, 0.f};
};

} // namespace sky
