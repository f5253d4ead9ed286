#include "platform/anim/ParticleSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentDescription.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace sky {

void ParticleSystem::describe(ComponentDescription<ParticleSystem>& d) {
    d.field("emissionRate", &ParticleSystem::emissionRate).field("lifetime", &ParticleSystem::lifetime);
    d.field("maxParticles", &ParticleSystem::maxParticles).field("playOnAwake", &ParticleSystem::playOnAwake);
    d.field("startSpeed", &ParticleSystem::startSpeed).field("startSize", &ParticleSystem::startSize);
    d.field("startColor", &ParticleSystem::startColor).field("spread", &ParticleSystem::spread);
}

void ParticleSystem::play() {
    for (ParticleSystem* system : object().getComponentsInChildren<ParticleSystem>())
        system->startEmitting();
}

void ParticleSystem::stop() {
    for (ParticleSystem* system : object().getComponentsInChildren<ParticleSystem>(true))
        system->stopEmitting();
}

void ParticleSystem::startEmitting() {
    if (isActiveAndEnabled()) emitting_ = true;
}

void ParticleSystem::stopEmitting() {
    emitting_ = false;
    owed_ = 0.0;
}

void ParticleSystem::onPrepare() {
    // A hidden effect (a hit flash) first shows in the middle of a fight.
    reserveForSteadyFlow();
}

void ParticleSystem::onEnable() {
    // Again, for the rate may have changed meanwhile.
    reserveForSteadyFlow();
    if (playOnAwake) startEmitting();
}

void ParticleSystem::reserveForSteadyFlow() {
    // Room for as many as can be alive at once, taken when the object comes in rather than by
    // growth in the frames of a fight; taken once, unless the rate grows.
    const double alive = std::ceil(double{emissionRate} * double{lifetime}) + 1.0;
    if (!std::isfinite(alive) || alive <= 1.0) return;
    particles_.reserve(
        static_cast<std::size_t>(std::min(alive, static_cast<double>(std::max(maxParticles, 0)))));
}

void ParticleSystem::onDisable() {
    stopEmitting();
    particles_.clear();
}

void ParticleSystem::onUpdate() {
    age(time().deltaTime);
    if (emitting_) emit(time().deltaTime);
}

void ParticleSystem::age(float seconds) {
    for (Particle& p : particles_) {
        p.remaining -= seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remaining <= 0.f; });
}

float ParticleSystem::nextUnit() {
    // xorshift32: cheap, and plenty for where a spark flies.
    sequence_ ^= sequence_ << 13;
    sequence_ ^= sequence_ >> 17;
    sequence_ ^= sequence_ << 5;
    return static_cast<float>(sequence_ >> 8) / static_cast<float>(1u << 24);
}

glm::vec3 ParticleSystem::launchDirection() {
    const float tilt = glm::radians(std::clamp(spread, 0.f, 180.f)) * std::sqrt(nextUnit());
    const float around = glm::two_pi<float>() * nextUnit();
    const glm::vec3 local{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around),
                          std::cos(tilt)};
    return transform().rotation() * local;
}

void ParticleSystem::emit(float seconds) {
    const double rate = emissionRate;
    if (!std::isfinite(rate) || rate <= 0.0) return;
    const double owed = owed_ + rate * seconds;
    const double whole = std::floor(owed);
    owed_ = owed - whole;
    const double room = std::max(maxParticles - particleCount(), 0);
    const int count = static_cast<int>(std::min(whole, room));
    // Particles came out evenly over the frame: the first of them is the oldest by its end.
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        const double age = (owed_ + (whole - 1.0 - i)) / rate;
        if (age >= lifetime) continue;
        const glm::vec3 velocity = launchDirection() * startSpeed;
        particles_.push_back(
            {origin + velocity * static_cast<float>(age), velocity, static_cast<float>(lifetime - age)});
    }
}

} // namespace sky
