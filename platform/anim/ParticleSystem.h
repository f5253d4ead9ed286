#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <vector>

namespace sky {

/// Particles emitted at a steady rate per second of game time, each living for `lifetime`
/// seconds of game time; only their number and ages are simulated. A system plays while it
/// emits or has live particles. Play and stop reach the systems on the objects below too, as
/// effects are built from several. Deactivating its object clears it.
class ParticleSystem : public Component {
  public:
    // Designer-set.
    float emissionRate = 10.f;
    float lifetime = 5.f;
    int maxParticles = 1000;
    /// Starts emitting whenever its object becomes active.
    bool playOnAwake = true;

    /// Starts this system and the active ones below it emitting.
    void play();
    /// Stops this system and those below it emitting; particles already out live out their time.
    void stop();

    [[nodiscard]] bool isEmitting() const { return emitting_; }
    [[nodiscard]] bool isPlaying() const { return emitting_ || !remainingLife_.empty(); }
    [[nodiscard]] int particleCount() const { return static_cast<int>(remainingLife_.size()); }

    static void describe(ComponentDescription<ParticleSystem>& d);

  protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

  private:
    void startEmitting();
    void stopEmitting();
    void age(float seconds);
    void emit(float seconds);

    /// Seconds of game time each live particle has left.
    std::vector<float> remainingLife_;
    /// Particles due but not yet whole: the fraction carried into the next frame.
    double owed_ = 0.0;
    bool emitting_ = false;
};

} // namespace sky
