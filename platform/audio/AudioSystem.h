#pragma once

#include "platform/audio/AudioOutput.h"

#include <memory>

namespace sky {

/// The platform's sound service: the output every audio source plays through and the
/// listener volume. It belongs to the runtime, not to a scene, so the volume outlives scene
/// changes.
class AudioSystem {
  public:
    /// Plays through a silent output.
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioOutput> output);

    [[nodiscard]] AudioOutput& output() { return *output_; }
    [[nodiscard]] const AudioOutput& output() const { return *output_; }

    /// Scales every sound; 0 is silence, 1 full volume.
    [[nodiscard]] float listenerVolume() const { return listenerVolume_; }
    /// Clamped to 0..1.
    void setListenerVolume(float volume);

    /// Lets real time pass for the sounds, whatever the game's time scale.
    void advance(double realSeconds);
    /// Where the sounds placed in the world are heard from (the AudioListener's object).
    void setListener(const Listener& listener) { output_->setListener(listener); }
    /// The end of a frame: the output takes up what the frame changed.
    void endFrame() { output_->endFrame(); }

  private:
    std::unique_ptr<AudioOutput> output_;
    float listenerVolume_ = 1.f;
};

} // namespace sky
