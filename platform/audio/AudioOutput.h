#pragma once

#include "platform/audio/AudioClip.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace sky {

using VoiceId = std::uint64_t;

/// One sound as an output plays it.
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    /// The source's volume times the voice's own scale; the output multiplies in the
    /// listener volume.
    float volume = 1.f;
    bool loop = false;
    /// 0 is flat, 1 fully placed in the world.
    float spatialBlend = 0.f;
    /// A placed voice is at full volume up to this distance from the listener, then falls off
    /// as minDistance / distance, no further than it is at maxDistance.
    float minDistance = 1.f;
    float maxDistance = 500.f;
    /// Where a placed voice is, in the world.
    glm::vec3 position{0.f};
    std::string outputGroup;
};

/// Where the sound is heard from: the listener's place and turn in the world.
struct Listener {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

/// Where sound goes: the silent output keeps every voice's state and timing, a device output
/// mixes them. Ids of voices that have ended, or never were, are ignored by every call.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    /// Starts the voice from the beginning of its clip.
    [[nodiscard]] virtual VoiceId start(Voice voice) = 0;
    virtual void stop(VoiceId id) = 0;
    virtual void setVolume(VoiceId id, float volume) = 0;
    virtual void setLoop(VoiceId id, bool loop) = 0;
    /// Moves a placed voice.
    virtual void setPosition(VoiceId id, glm::vec3 position) = 0;
    virtual void setListener(const Listener& listener) = 0;
    /// The listener volume, scaling every voice.
    virtual void setMasterVolume(float volume) = 0;
    /// Lets this much real time pass; voices that reach the end of a clip they do not loop end.
    virtual void advance(double realSeconds) = 0;
    /// The end of a frame: what the frame changed reaches the device (nothing to do without one).
    virtual void endFrame() {}

    [[nodiscard]] virtual bool isPlaying(VoiceId id) const = 0;
    /// Seconds into the clip; 0 for a voice that is not playing.
    [[nodiscard]] virtual double position(VoiceId id) const = 0;
};

} // namespace sky
