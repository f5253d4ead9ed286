#pragma once

#include "platform/audio/AudioCommandQueue.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioOutput.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace sky {

/// Sound through SDL2's audio device. The frame thread keeps the game's view of every voice
/// (playing or not, how far in) in a silent output, exactly as headless, and posts each change
/// to the device's mixer, which runs on SDL's audio thread in its callback; the command queue
/// between them never makes the frame wait. The device is asked for 32-bit float stereo at
/// 48 kHz; SDL converts to what the hardware takes, and a device that wants another rate or
/// channel count gets it.
class SdlAudioOutput : public AudioOutput {
  public:
    /// Starts SDL's audio and opens the default device, playing at once; null (logged) when
    /// there is no device to open.
    [[nodiscard]] static std::unique_ptr<SdlAudioOutput> open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    VoiceId start(Voice voice) override;
    void stop(VoiceId id) override;
    void setVolume(VoiceId id, float volume) override;
    void setLoop(VoiceId id, bool loop) override;
    void setPosition(VoiceId id, glm::vec3 position) override;
    void setListener(const Listener& listener) override;
    void setMasterVolume(float volume) override;
    void advance(double realSeconds) override { timing_.advance(realSeconds); }
    void endFrame() override { commands_.flush(); }

    [[nodiscard]] bool isPlaying(VoiceId id) const override { return timing_.isPlaying(id); }
    [[nodiscard]] double position(VoiceId id) const override { return timing_.position(id); }

    /// What the device plays: its rate and channels.
    [[nodiscard]] const SDL_AudioSpec& spec() const { return spec_; }

  private:
    SdlAudioOutput() = default;
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);

    SilentAudioOutput timing_;
    AudioCommandQueue commands_;
    AudioMixer mixer_; // the audio thread's alone, once the device runs
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    bool started_ = false;
};

} // namespace sky
