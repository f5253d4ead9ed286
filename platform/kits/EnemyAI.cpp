#include "platform/kits/EnemyAI.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/PerEngine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"
#include "platform/kits/DamageVolume.h"
#include "platform/kits/Facing.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/KitEvents.h"
#include "platform/physics/Body.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {
/// Seconds between looks for a hero while there is none.
constexpr double kLookUpInterval = 1.0;
/// How long a blow holds an enemy back from closing in again.
constexpr float kStagger = 0.4f;
/// A knock-back is spent at this fraction per second, so most of it lands in a tenth of a second.
constexpr float kPushRate = 12.f;
/// Slack past attackReach within which a strike that was wound up still connects.
constexpr float kStrikeSlack = 0.5f;
/// How long the striker keeps the turn after its strike, so that the strikes of a crowd come
/// one by one rather than all at once.
constexpr float kTurnRest = 0.3f;
/// How long an enemy without lasers keeps chasing below a hero flown out of its reach before it
/// gives up and goes home.
constexpr double kOutOfReachPatience = 4.0;
/// One less the cosine of the smallest turn worth making (about a twentieth of a degree).
constexpr float kSameWay = 5e-7f;

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.f, v.z};
}

/// A blow reaches no higher or lower than it reaches across: a hero flying overhead, or on a
/// roof above, is out of it.
bool withinHeight(glm::vec3 a, glm::vec3 b, float reach) {
    return std::abs(a.y - b.y) <= reach;
}

/// Shared rather than held by value so that it grows in place; a new engine starts a new list,
/// so nothing of an engine that has gone is ever read.
PerEngine<std::shared_ptr<std::vector<EnemyAI*>>> enabledList;

std::vector<EnemyAI*>& enabledListOfThisEngine() {
    if (!enabledList.get()) enabledList.set(std::make_shared<std::vector<EnemyAI*>>());
    return *enabledList.get();
}
} // namespace

const std::vector<EnemyAI*>& EnemyAI::enabledEnemies() {
    return enabledListOfThisEngine();
}

void EnemyAI::describe(ComponentDescription<EnemyAI>& d) {
    d.field("health", &EnemyAI::health).field("sightRadius", &EnemyAI::sightRadius);
    d.field("giveUpRadius", &EnemyAI::giveUpRadius).field("moveSpeed", &EnemyAI::moveSpeed);
    d.field("radius", &EnemyAI::radius).field("attackReach", &EnemyAI::attackReach);
    d.field("attackDamage", &EnemyAI::attackDamage).field("windUp", &EnemyAI::windUp);
    d.field("attackCooldown", &EnemyAI::attackCooldown).field("hitFlash", &EnemyAI::hitFlash);
    d.field("flashSeconds", &EnemyAI::flashSeconds);
    d.field("laserTemplate", &EnemyAI::laserTemplate).field("laserInterval", &EnemyAI::laserInterval);
    d.field("laserSpeed", &EnemyAI::laserSpeed).field("removeDelay", &EnemyAI::removeDelay);
}

void EnemyAI::onCreate() {
    place_.bind(object());
}

void EnemyAI::onStart() {
    home_ = place_.checkedPosition();
    findAnimator();
}

void EnemyAI::findAnimator() {
    animator_ = object().getComponent<Animator>();
    if (Animator* a = animator()) magnitudeParameter_ = a->floatParameter("InputMagnitude");
}

void EnemyAI::onEnable() {
    enabledListOfThisEngine().push_back(this);
}

void EnemyAI::onDisable() {
    std::erase(enabledListOfThisEngine(), this);
    if (HeroController* target = hero()) target->leave(*this);
    showObject(hitFlash, false);
    flashEnds_ = -1.0;
}

void EnemyAI::takeHit(float amount, SceneObject* source, glm::vec3 knockBack) {
    if (isDead() || amount <= 0.f) return;
    const double now = time().gameTime;
    showObject(hitFlash, true);
    flashEnds_ = now + flashSeconds;
    push_ += knockBack;
    pushed_ = true;
    staggerEnds_ = now + kStagger;
    if (mode_ == Mode::WindUp) {
        // A blow breaks the wind-up and the turn goes to whoever is ready.
        if (HeroController* target = hero()) target->endTurn(*this);
        mode_ = Mode::Chase;
    }
    play("Hit");
    takeDamage(amount, source);
}

void EnemyAI::takeDamage(float amount, SceneObject*) {
    if (isDead() || amount <= 0.f) return;
    health = std::max(0.f, health - amount);
    if (health > 0.f) return;
    stopChasing();
    mode_ = Mode::Dead;
    play("Death");
    if (auto* events = engine().service<KitEvents>()) events->reportEnemyDied(object());
    engine().destroy(object(), removeDelay);
}

/// What one update works from, read once: the enemy's own position, kept as it moves and set
/// once at the end (or before anything outside may look), and the hero's.
struct EnemyAI::Update {
    glm::vec3 at;
    glm::vec3 heroAt;
    double now;
    float seconds;
    /// at has moved since the enemy was last set there.
    bool moved = false;
    /// armed(), asked once for the decisions before anything is done, and again after a strike's
    /// report (what is told of it may take the lasers).
    bool armed = false;
};

HeroController* EnemyAI::lookForHero(double now) {
    if (now < nextLookUp_) return nullptr;
    nextLookUp_ = now + kLookUpInterval;
    SceneObject* found = engine().findWithTag("Player");
    hero_ = found ? found->getComponent<HeroController>() : nullptr;
    return hero();
}

void EnemyAI::onUpdate() {
    const Time& clock = time();
    if (flashEnds_ >= 0.0 && clock.gameTime >= flashEnds_) endFlash();
    if (mode_ == Mode::Idle && !pushed_ && staysIdle(clock.gameTime)) return;
    place_.check();
    Update u{place_.position(), glm::vec3(0.f), clock.gameTime, clock.deltaTime};
    if (pushed_) slide(u);
    if (!isDead()) decide(u);
    settle(u);
}

bool EnemyAI::staysIdle(double now) {
    HeroController* target = heroOrLookUp(now);
    if (!target || target->isDead()) return true;
    place_.check();
    const Sighting seen = sight(place_.position(), target->object().transform().position(), now);
    return !notices(seen.distance, seen.inReach, armed());
}

HeroController* EnemyAI::heroOrLookUp(double now) {
    HeroController* target = hero();
    return target ? target : lookForHero(now);
}

EnemyAI::Sighting EnemyAI::sight(glm::vec3 at, glm::vec3 heroAt, double now) {
    // Sight and the chase's range count height, so a hero flown high is out of sight.
    const bool inReach = withinHeight(heroAt, at, attackReach);
    if (inReach) lastInReach_ = now;
    return {glm::length(heroAt - at), inReach};
}

void EnemyAI::endFlash() {
    showObject(hitFlash, false);
    flashEnds_ = -1.0;
}

void EnemyAI::settle(Update& u) {
    if (!u.moved) return;
    place_.setPosition(u.at);
    u.moved = false;
}

void EnemyAI::decide(Update& u) {
    HeroController* target = heroOrLookUp(u.now);
    if (!target || target->isDead()) {
        if (mode_ != Mode::Idle) stopChasing();
        if (mode_ == Mode::Return) walkHome(u);
        return;
    }
    u.heroAt = target->object().transform().position();
    u.armed = armed();
    think(*target, u);
}

void EnemyAI::think(HeroController& target, Update& u) {
    const auto [distance, inReach] = sight(u.at, u.heroAt, u.now);
    if (mode_ == Mode::Idle || mode_ == Mode::Return) {
        if (!notices(distance, inReach, u.armed)) {
            if (mode_ == Mode::Return) walkHome(u);
            return;
        }
        mode_ = Mode::Chase;
        target.join(*this);
    } else if (givesUp(distance, u.now, u.armed)) {
        stopChasing();
        return;
    }
    if (mode_ == Mode::Chase) chase(target, u, inReach);
    if (mode_ == Mode::WindUp) {
        face(u, u.heroAt);
        if (u.now >= modeEnds_) strike(target, u);
    } else if (mode_ == Mode::Recover && u.now >= modeEnds_) {
        target.endTurn(*this);
        mode_ = Mode::Chase;
    }
    keepApart(target, u);
    if (u.armed && laserDue(u.now)) fireLaser(u);
}

bool EnemyAI::notices(float distance, bool inReach, bool withLasers) const {
    // One that can neither strike nor shoot a hero overhead lets him be.
    return distance <= sightRadius && (inReach || withLasers);
}

bool EnemyAI::givesUp(float distance, double now, bool withLasers) const {
    const float limit = giveUpRadius > 0.f ? giveUpRadius : sightRadius * 1.5f;
    return distance > limit || (!withLasers && now - lastInReach_ > kOutOfReachPatience);
}

bool EnemyAI::armed() const {
    return laserTemplate && laserInterval > 0.f;
}

void EnemyAI::chase(HeroController& target, Update& u, bool inReach) {
    // The way to the hero and the way from him have one length, to the last bit: worked once.
    const glm::vec3 toHero = flat(u.heroAt - u.at);
    const float distance = glm::length(toHero);
    faceAlong(toHero, distance);
    if (u.now < staggerEnds_) return;
    const glm::vec3 fromHero = flat(u.at - u.heroAt);
    // Those without the turn wait in a ring just out of reach, so the one attacking is seen.
    const float waitDistance = attackReach + radius + 0.2f;
    const bool rested = u.now >= nextAttack_;
    // One that has just struck holds its ground until it may strike again.
    if (!rested && distance <= waitDistance) return;
    // Out of reach it waits with the others and leaves the turn to one that can strike.
    if (!inReach) target.endTurn(*this);
    const bool myTurn = inReach && rested && distance <= waitDistance + 0.3f && target.takeTurn(*this);
    if (myTurn && distance <= attackReach) {
        mode_ = Mode::WindUp;
        modeEnds_ = u.now + windUp;
        play("WindUp");
        return;
    }
    // Each closes in from its own side, so they arrive at different points around the hero.
    const glm::vec3 side = distance > 1e-3f ? fromHero / distance : -forwardOf(place_.rotation());
    stepToward(u, u.heroAt + side * (myTurn ? attackReach * 0.8f : waitDistance));
}

void EnemyAI::strike(HeroController& target, Update& u) {
    const float distance = glm::length(flat(u.heroAt - u.at));
    play("Attack");
    mode_ = Mode::Recover;
    modeEnds_ = u.now + kTurnRest;
    nextAttack_ = u.now + attackCooldown;
    // Flying up out of reach during the wind-up dodges the strike as a step back does.
    const float reach = attackReach + kStrikeSlack;
    if (distance > reach || !withinHeight(u.heroAt, u.at, reach)) return;
    settle(u); // whoever hears of the blow sees the enemy where it stands
    target.takeDamage(attackDamage);
    place_.check();           // a hero's death is reported, and what is told of it may change the scene
    u.at = place_.position(); // ...and may have moved this enemy or its group
    u.armed = armed();        // ...or taken its lasers
}

void EnemyAI::walkHome(Update& u) {
    stepToward(u, home_);
    if (glm::length(flat(home_ - u.at)) > 0.05f) {
        face(u, home_);
        return;
    }
    mode_ = Mode::Idle;
}

void EnemyAI::stepToward(Update& u, glm::vec3 point) {
    const glm::vec3 offset = flat(point - u.at);
    const float distance = glm::length(offset);
    const bool moving = distance > 0.05f;
    if (moving) {
        u.at += offset / distance * std::min(moveSpeed * u.seconds, distance);
        u.moved = true;
    }
    setWalking(moving);
}

void EnemyAI::setWalking(bool walking) {
    if (walking == walking_) return;
    walking_ = walking;
    if (Animator* a = animator()) a->setFloat(magnitudeParameter_, walking ? 1.f : 0.f);
}

void EnemyAI::keepApart(const HeroController& target, Update& u) {
    const glm::vec3 me = u.at;
    // Taken once, as locals, so that the loop keeps them at hand past the rare checked read.
    const float mine = radius;
    const float reach = attackReach;
    // Read through the placements: no world matrix is worked out for this, and one of the same
    // group as this enemy needs no check of its own.
    const DirectPlacement::Reader read = place_.reader();
    glm::vec3 shift{0.f};
    bool shifted = false; // most updates find the way clear, and test nothing more at the end
    for (EnemyAI* other : target.squad()) {
        if (other == this) continue;
        const glm::vec3 there = read.positionOf(other->place_);
        // Across the ground only, written out: most of a crowd is well apart, and for those
        // this is all there is to do.
        const float dx = me.x - there.x;
        const float dz = me.z - there.z;
        const float squared = dx * dx + dz * dz;
        const float least = mine + other->radius;
        if (squared >= least * least) continue;
        // One on another floor, a roof above or the ground below, is not in the way.
        if (!withinHeight(me, there, reach)) continue;
        const float distance = std::sqrt(squared);
        if (distance >= least) continue;
        // Two on one spot part sideways; each moves half the overlap, so together they clear it.
        const glm::vec3 away =
            distance > 1e-4f ? glm::vec3(dx, 0.f, dz) / distance : place_.rotation() * glm::vec3(1, 0, 0);
        shift += away * (least - distance) * 0.5f;
        shifted = true;
    }
    const glm::vec3 fromHero = flat(me - u.heroAt);
    const float heroDistance = glm::length(fromHero);
    if (heroDistance > 1e-4f && heroDistance < radius * 2.f) {
        shift += fromHero / heroDistance * (radius * 2.f - heroDistance);
        shifted = true;
    }
    // Pushes from either side may also cancel out.
    if (!shifted || shift == glm::vec3(0.f)) return;
    u.at += shift;
    u.moved = true;
}

void EnemyAI::face(const Update& u, glm::vec3 point) {
    const glm::vec3 way = flat(point - u.at);
    faceAlong(way, glm::length(way));
}

void EnemyAI::faceAlong(glm::vec3 way, float length) {
    if (length <= 1e-3f) return;
    // Across the ground only, written out: the up terms are zeros and add nothing.
    const float x = way.x / length;
    const float z = way.z / length;
    // Already facing that way, to a few hundredths of a degree: nothing to turn.
    const glm::vec3 forward = forwardOf(place_.rotation());
    if (forward.x * x + forward.z * z > 1.f - kSameWay) return;
    place_.setRotation(turnToward({x, 0.f, z}));
}

void EnemyAI::slide(Update& u) {
    if (push_ == glm::vec3(0.f)) {
        pushed_ = false;
        return;
    }
    const glm::vec3 step = glm::length(push_) < 1e-3f ? push_ : push_ * std::min(1.f, u.seconds * kPushRate);
    u.at += step;
    u.moved = true;
    push_ -= step;
}

void EnemyAI::stopChasing() {
    if (HeroController* target = hero()) target->leave(*this);
    if (mode_ != Mode::Dead) mode_ = Mode::Return;
    setWalking(false);
}

void EnemyAI::play(const char* state) {
    // Also before the start step: a blow may come first.
    if (!animator()) findAnimator();
    if (Animator* a = animator()) a->play(state);
}

bool EnemyAI::laserDue(double now) {
    if (nextLaser_ < 0.0) nextLaser_ = now + laserInterval;
    return now >= nextLaser_;
}

void EnemyAI::fireLaser(const Update& u) {
    nextLaser_ = u.now + laserInterval;
    const glm::vec3 muzzle = u.at + forwardOf(place_.rotation()) + glm::vec3(0, 1, 0);
    const glm::vec3 direction = glm::normalize(u.heroAt + glm::vec3(0, 1, 0) - muzzle);
    SceneObject* laser = laserToFire(muzzle);
    if (!laser) return;
    laser->transform().lookAt(muzzle + direction);
    if (auto* body = laser->getComponentInChildren<Body>()) body->velocity = direction * laserSpeed;
}

SceneObject* EnemyAI::laserToFire(glm::vec3 muzzle) {
    std::erase_if(lasers_, [](const Ref<SceneObject>& laser) { return !laser; });
    for (const auto& kept : lasers_) {
        SceneObject* laser = kept.get();
        if (laser->activeSelf()) continue;
        engine().reuse(*laser, muzzle, place_.rotation());
        if (auto* volume = laser->getComponentInChildren<DamageVolume>()) volume->rearm();
        return laser;
    }
    SceneObject* laser = engine().instantiate(*laserTemplate, muzzle, place_.rotation());
    if (!laser) return nullptr;
    engine().keepWhenRemoved(*laser);
    lasers_.push_back(laser);
    return laser;
}

void EnemyAI::onDestroy() {
    // Lasers in flight fly on and end as any would; the spent ones go with their enemy.
    for (const auto& kept : lasers_)
        if (SceneObject* laser = kept.get()) {
            engine().stopKeeping(*laser);
            if (!laser->activeSelf()) engine().destroy(*laser);
        }
    lasers_.clear();
}

} // namespace sky
