#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace sky {

/// Particles emitted at a steady rate per second of game time, each living for `lifetime`
/// seconds of game time. Each leaves its object's place, in world space, along the object's
/// forward axis turned by up to `spread` degrees, at `startSpeed`, and flies on in a straight
/// line: a jet left behind a moving hero trails after it. A system plays while it emits or has
/// live particles. Play and stop reach the systems on the objects below too, as effects are
/// built from several. Deactivating its object clears it.
class ParticleSystem : public Component {
  public:
    struct Particle {
        glm::vec3 position{0.f};
        glm::vec3 velocity{0.f};
        /// Seconds of game time it has left.
        float remaining = 0.f;
    };

    // Designer-set.
    float emissionRate = 10.f;
    float lifetime = 5.f;
    int maxParticles = 1000;
    /// Starts emitting whenever its object becomes active.
    bool playOnAwake = true;
    float startSpeed = 1.f;
    float startSize = 0.2f;
    glm::vec4 startColor{1.f, 0.75f, 0.3f, 1.f};
    float spread = 15.f;

    /// Starts this system and the active ones below it emitting.
    void play();
    /// Stops this system and those below it emitting; particles already out live out their time.
    void stop();

    [[nodiscard]] bool isEmitting() const { return emitting_; }
    [[nodiscard]] bool isPlaying() const { return emitting_ || !particles_.empty(); }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    /// The live particles, oldest first.
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

    static void describe(ComponentDescription<ParticleSystem>& d);

  protected:
    void onPrepare() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

  private:
    void startEmitting();
    void stopEmitting();
    void age(float seconds);
    void emit(float seconds);
    void reserveForSteadyFlow();
    [[nodiscard]] glm::vec3 launchDirection();
    /// A number in [0, 1) from the system's own sequence: the looks of a particle are no
    /// business of the game's random numbers.
    [[nodiscard]] float nextUnit();

    std::vector<Particle> particles_;
    std::uint32_t sequence_ = 0x9e3779b9u;
    /// Particles due but not yet whole: the fraction carried into the next frame.
    double owed_ = 0.0;
    bool emitting_ = false;
};

} // namespace sky
