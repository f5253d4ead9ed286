#pragma once

#include "platform/audio/AudioOutput.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace sky {

/// Mixes the playing voices into sample frames for a device, and says how loud each voice is
/// heard; the silent output uses the same law, so what the headless host reports is what a
/// device plays. Not safe across threads by itself: one thread owns a mixer.
///
/// A voice is heard at its volume times the listener (master) volume. A placed voice (spatial
/// blend above 0) is also attenuated by its distance from the listener: full up to its minimum
/// distance, then minDistance / distance (the usual inverse-distance roll-off), no quieter
/// than at its maximum distance; and it leans toward the listener's left or right ear as it
/// lies to that side, at full volume on the near side. The spatial blend goes linearly from
/// the flat sound (0) to the placed one (1). Clips are played at pitch 1, resampled linearly
/// to the device's rate.
class AudioMixer {
  public:
    /// The voice's left and right gains heard by the listener at that master volume.
    [[nodiscard]] static glm::vec2 gains(const Voice& voice, const Listener& listener, float master);
    /// The louder of the two: how loud the voice is heard.
    [[nodiscard]] static float loudness(const Voice& voice, const Listener& listener, float master);

    void start(VoiceId id, Voice voice);
    void stop(VoiceId id);
    void setVolume(VoiceId id, float volume);
    void setLoop(VoiceId id, bool loop);
    void setPosition(VoiceId id, glm::vec3 position);
    void setListener(const Listener& listener) { listener_ = listener; }
    void setMasterVolume(float volume) { master_ = volume; }

    /// Writes the next frames of every voice, interleaved for that many channels (the first
    /// two get left and right, a single one their mean) at that rate, and moves the voices on;
    /// voices that reach the end of a clip they do not loop end. Samples stay within -1..1.
    void mix(std::span<float> out, int channels, int sampleRate);
    [[nodiscard]] bool isPlaying(VoiceId id) const;
    [[nodiscard]] std::size_t voiceCount() const { return voices_.size(); }

  private:
    struct Playing {
        VoiceId id;
        Voice voice;
        /// Frames into the clip, fractional when the rates differ.
        double cursor = 0.0;
    };

    [[nodiscard]] Playing* find(VoiceId id);
    /// Adds the voice into the left and right buffers; false once it has ended.
    bool render(Playing& playing, std::span<float> left, std::span<float> right, int sampleRate) const;

    std::vector<Playing> voices_;
    Listener listener_;
    float master_ = 1.f;
    std::vector<float> left_, right_;
};

} // namespace sky
