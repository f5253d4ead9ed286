#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

#include <vector>

namespace sky {

/// An output without a device: it plays nothing but keeps the state and timing of every voice
/// exactly as a device would, so the headless host and tests can see what sounds, how loud
/// and for how long.
class SilentAudioOutput : public AudioOutput {
  public:
    struct VoiceState {
        VoiceId id = 0;
        Voice voice;
        double position = 0.0;
        /// Real time since the voice started, across loops.
        double playedSeconds = 0.0;
        /// The clip's playing time, worked out as it starts rather than at every step.
        double length = 0.0;
    };

    VoiceId start(Voice voice) override;
    void stop(VoiceId id) override;
    void setVolume(VoiceId id, float volume) override;
    void setLoop(VoiceId id, bool loop) override;
    void setPosition(VoiceId id, glm::vec3 position) override;
    void setListener(const Listener& listener) override { listener_ = listener; }
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    void advance(double realSeconds) override;

    [[nodiscard]] bool isPlaying(VoiceId id) const override { return find(id) != nullptr; }
    [[nodiscard]] double position(VoiceId id) const override;

    /// The voices now playing, oldest first.
    [[nodiscard]] const std::vector<VoiceState>& voices() const { return voices_; }
    /// How loud the voice is heard (AudioMixer::loudness): its volume times the listener
    /// volume, attenuated by its distance from the listener when it is placed in the world.
    [[nodiscard]] float effectiveVolume(const VoiceState& state) const {
        return AudioMixer::loudness(state.voice, listener_, masterVolume_);
    }
    [[nodiscard]] const Listener& listener() const { return listener_; }

  private:
    [[nodiscard]] const VoiceState* find(VoiceId id) const;
    [[nodiscard]] VoiceState* find(VoiceId id);
    /// Moves the voice on; false once it has ended.
    static bool play(VoiceState& state, double seconds);

    std::vector<VoiceState> voices_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1.f;
    Listener listener_;
};

} // namespace sky
