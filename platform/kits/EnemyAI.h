#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/KeptRef.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/kits/DirectPlacement.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace sky {

class HeroController;

/// An enemy of the character kit. It chases the hero (the object tagged "Player", looked up
/// once) when the hero comes within sightRadius, and gives up beyond giveUpRadius, walking
/// back to where it stood. Chasers keep at least twice their radius from each other and close
/// in on the hero from their own side. They take turns: the one holding the hero's turn steps
/// in to attackReach, winds up for windUp seconds (the animator plays "WindUp"), then strikes
/// ("Attack"), hurting the hero if it is still within reach, and passes the turn on a moment
/// later; it winds up again attackCooldown seconds after its strike at the earliest. The others
/// wait a little further out. It may also fire lasers at
/// the hero: a copy of laserTemplate every laserInterval seconds, sent at laserSpeed through
/// the copy's Body. A laser that has ended its flight is kept and fired again.
///
/// Sight, the chase's range and a blow's reach count height: a hero more than attackReach above
/// or below an enemy is out of its reach, and one below him leaves the turn to another that can
/// strike. One without lasers does not take up the chase of a hero out of its reach, and gives
/// up one who stays there a few seconds.
///
/// A hit shows hitFlash for flashSeconds, pushes the enemy back and breaks its wind-up ("Hit").
/// At 0 health it dies once: the death is reported, it plays "Death" (its pose falls and
/// fades) and its object is removed removeDelay seconds later.
class EnemyAI : public Component {
  public:
    // Designer-set.
    float health = 30.f;
    float sightRadius = 12.f;
    /// 0: one and a half times sightRadius.
    float giveUpRadius = 0.f;
    float moveSpeed = 2.5f;
    float radius = 0.5f;
    float attackReach = 1.5f;
    float attackDamage = 5.f;
    float windUp = 0.6f;
    float attackCooldown = 1.5f;
    Ref<SceneObject> hitFlash;
    float flashSeconds = 0.12f;
    std::shared_ptr<const ObjectTemplate> laserTemplate;
    /// Seconds between lasers; 0 never fires.
    float laserInterval = 0.f;
    float laserSpeed = 15.f;
    float removeDelay = 2.f;

    enum class Mode { Idle, Chase, WindUp, Recover, Return, Dead };
    [[nodiscard]] Mode mode() const { return mode_; }
    [[nodiscard]] bool isDead() const { return mode_ == Mode::Dead; }
    /// The one way enemies are hurt: blows, flames and projectiles. source may be null.
    void takeDamage(float amount, SceneObject* source);
    /// A blow: damage, the flash, and a push of knockBack (world units) spread over a moment.
    void takeHit(float amount, SceneObject* source, glm::vec3 knockBack);
    /// The enabled enemies of the running engine, in the order they were enabled: a blow looks
    /// for its target among them rather than through the whole scene.
    [[nodiscard]] static const std::vector<EnemyAI*>& enabledEnemies();

    static void describe(ComponentDescription<EnemyAI>& d);

  protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    struct Update;
    /// The hero, looked for once a second while there is none.
    [[nodiscard]] HeroController* lookForHero(double now);
    /// The hero as known, or looked for when there is none.
    [[nodiscard]] HeroController* heroOrLookUp(double now);
    /// How far the hero is, and whether he is within a blow's height (noted as his last time in
    /// reach): what the enemy's noticing and giving up go by.
    struct Sighting {
        float distance;
        bool inReach;
    };
    [[nodiscard]] Sighting sight(glm::vec3 at, glm::vec3 heroAt, double now);
    void decide(Update& u);
    void think(HeroController& hero, Update& u);
    [[nodiscard]] bool notices(float distance, bool inReach, bool withLasers) const;
    [[nodiscard]] bool givesUp(float distance, double now, bool withLasers) const;
    [[nodiscard]] bool armed() const;
    void chase(HeroController& hero, Update& u, bool inReach);
    void strike(HeroController& hero, Update& u);
    void walkHome(Update& u);
    void stepToward(Update& u, glm::vec3 point);
    void keepApart(const HeroController& hero, Update& u);
    void face(const Update& u, glm::vec3 point);
    /// Turns toward a way on the ground of the given length.
    void faceAlong(glm::vec3 way, float length);
    void slide(Update& u);
    /// Sets the position the update has moved to.
    void settle(Update& u);
    void stopChasing();
    void play(const char* state);
    void setWalking(bool walking);
    void findAnimator();
    [[nodiscard]] HeroController* hero() { return hero_.get(); }
    [[nodiscard]] Animator* animator() { return animator_.get(); }
    void endFlash();
    /// What an enemy standing at home, unpushed, does in an update: look out for the hero. False
    /// when it sees him, and the full update follows.
    [[nodiscard]] bool staysIdle(double now);
    /// True when the next laser is due; the first is due one interval after the hero is sighted.
    [[nodiscard]] bool laserDue(double now);
    void fireLaser(const Update& u);
    /// A laser of this enemy's that has ended its flight, made ready for another; or a new one.
    [[nodiscard]] SceneObject* laserToFire(glm::vec3 muzzle);

    Mode mode_ = Mode::Idle;
    DirectPlacement place_;
    KeptRef<HeroController> hero_;
    /// Only ever set with findAnimator(): the parameter belongs to this animator.
    KeptRef<Animator> animator_;
    Animator::FloatParameter magnitudeParameter_;
    bool walking_ = false;
    double nextLookUp_ = 0.0;
    glm::vec3 home_{0.f};
    double modeEnds_ = 0.0;
    double nextAttack_ = 0.0;
    double flashEnds_ = -1.0;
    double staggerEnds_ = 0.0;
    glm::vec3 push_{0.f};
    /// push_ may be other than none: most updates have no knock-back to spend, and this is all
    /// they look at.
    bool pushed_ = false;
    double nextLaser_ = -1.0;
    double lastInReach_ = 0.0;
    /// The lasers it has made: a spent one is kept, inactive, and fired again, so a fight makes
    /// and removes no objects.
    std::vector<Ref<SceneObject>> lasers_;
};

} // namespace sky
