#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sky {

class AudioSystem;

/// Plays sounds from its object: one clip at a time with play(), and any number of
/// overlapping one-shots. Playback runs in real time, so pausing the game (time scale 0)
/// does not pause sounds. Disabling or removing the source stops all of them. Without an
/// audio service (bare engine tests) a source stays silent.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    /// Plays clip whenever the source becomes active and enabled (a looping engine hum that
    /// follows its object being shown and hidden, say).
    bool playOnAwake = false;
    /// The next four apply from the next play on (see Voice for the roll-off with distance).
    float spatialBlend = 0.f;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    std::string outputGroup;

    [[nodiscard]] float volume() const { return volume_; }
    /// Clamped to 0..1; applies at once to everything the source is playing.
    void setVolume(float volume);
    [[nodiscard]] bool loop() const { return loop_; }
    /// Applies at once to the clip playing; one-shots never loop.
    void setLoop(bool loop);

    /// Plays clip from the start, replacing what play() started before. Nothing happens
    /// without a clip or while the source is not active and enabled.
    void play();
    /// Plays the clip once on top of whatever is playing, at the source's volume times scale.
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.f);
    /// Stops the clip and every one-shot.
    void stop();
    /// Whether the clip or any one-shot is still sounding.
    [[nodiscard]] bool isPlaying() const;
    /// Seconds into the clip started by play(); 0 when it is not playing.
    [[nodiscard]] double playbackPosition() const;

    static void describe(ComponentDescription<AudioSource>& d);

  protected:
    void onEnable() override {
        if (playOnAwake) play();
    }
    void onDisable() override { stop(); }
    /// Sounds placed in the world go where their object goes.
    void onUpdate() override;

  private:
    struct OneShot {
        VoiceId id;
        float scale;
    };

    [[nodiscard]] AudioOutput* output() const;
    [[nodiscard]] Voice voiceOf(std::shared_ptr<const AudioClip> sound, float volume, bool loops) const;
    void forgetEndedOneShots(const AudioOutput& out);
    /// Moves what plays to where the object is now (a voice starts there by itself).
    void followObject(AudioOutput& out);

    float volume_ = 1.f;
    bool loop_ = false;
    std::optional<VoiceId> clipVoice_;
    std::vector<OneShot> oneShots_;
    /// Where the voices were last placed.
    glm::vec3 placedAt_{0.f};
};

} // namespace sky
