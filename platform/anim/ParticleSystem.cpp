#include "platform/anim/ParticleSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentDescription.h"

#include <algorithm>
#include <cmath>

namespace sky {

void ParticleSystem::describe(ComponentDescription<ParticleSystem>& d) {
    d.field("emissionRate", &ParticleSystem::emissionRate).field("lifetime", &ParticleSystem::lifetime);
    d.field("maxParticles", &ParticleSystem::maxParticles).field("playOnAwake", &ParticleSystem::playOnAwake);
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

void ParticleSystem::onEnable() {
    if (playOnAwake) startEmitting();
}

void ParticleSystem::onDisable() {
    stopEmitting();
    remainingLife_.clear();
}

void ParticleSystem::onUpdate() {
    age(time().deltaTime);
    if (emitting_) emit(time().deltaTime);
}

void ParticleSystem::age(float seconds) {
    for (float& left : remainingLife_)
        left -= seconds;
    std::erase_if(remainingLife_, [](float left) { return left <= 0.f; });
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
    for (int i = 0; i < count; ++i) {
        const double age = (owed_ + (whole - 1.0 - i)) / rate;
        if (age < lifetime) remainingLife_.push_back(static_cast<float>(lifetime - age));
    }
}

} // namespace sky
