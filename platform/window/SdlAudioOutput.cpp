/*
 * Plays voices through an SDL audio device. Each change the game makes goes first to timing_,
 * which alone answers questions about playback, and then as a command to commands_. The device's
 * callback applies the commands to mixer_ and mixes the next buffer, so the game's calls do not
 * touch the mixer. Changes are posted during the frame and flushed at its end.
 */
#include "platform/window/SdlAudioOutput.h"

#include "platform/core/Log.h"

#include <span>

namespace sky {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open() {
    // Owned from the start, so a failed step below can simply return: the destructor undoes only
    // what started_ and device_ record. The constructor is private, which rules out make_unique.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log().error(std::string("Sound could not start (") + SDL_GetError() + "); the game is silent");
        return nullptr;
    }
    output->started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::fill;
    // The callback keeps this plain address, so the object must not move while the device is open;
    // handing on the unique_ptr leaves it where it is.
    wanted.userdata = output.get();
    // A change of format is not among those allowed, so fill can rely on 32-bit floats.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &output->spec_,
                                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (output->device_ == 0) {
        log().error(std::string("No sound device could be opened (") + SDL_GetError() +
                    "); the game is silent");
        return nullptr;
    }
    log().info("Sound: " + std::string(SDL_GetCurrentAudioDriver()) + ", " +
               std::to_string(output->spec_.freq) + " Hz, " + std::to_string(output->spec_.channels) +
               " channels");
    // SDL opens a device paused. The callback starts only now, with spec_ filled in for it to
    // read.
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a callback under way, so the mixer is no longer in use below.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudioOutput::fill(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    output.commands_.applyTo(output.mixer_);
    // The size comes in bytes over all channels: 1024 stereo frames are 8192 bytes, or 2048
    // floats.
    const std::span<float> samples(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(bytes) / sizeof(float));
    output.mixer_.mix(samples, output.spec_.channels, output.spec_.freq);
}

VoiceId SdlAudioOutput::start(Voice voice) {
    // A sound's first play decodes it here rather than on the device's thread, which must not wait.
    if (voice.clip) (void)voice.clip->pcm();
    // timing_ hands out the id that the mixer's copy goes by, and it must see the voice before the
    // next line moves it away.
    const VoiceId id = timing_.start(voice);
    commands_.post({AudioCommand::Start{id, std::move(voice)}});
    return id;
}

void SdlAudioOutput::stop(VoiceId id) {
    timing_.stop(id);
    commands_.post({AudioCommand::Stop{id}});
}

void SdlAudioOutput::setVolume(VoiceId id, float volume) {
    timing_.setVolume(id, volume);
    commands_.post({AudioCommand::Volume{id, volume}});
}

void SdlAudioOutput::setLoop(VoiceId id, bool loop) {
    timing_.setLoop(id, loop);
    commands_.post({AudioCommand::Loop{id, loop}});
}

void SdlAudioOutput::setPosition(VoiceId id, glm::vec3 position) {
    timing_.setPosition(id, position);
    commands_.post({AudioCommand::Place{id, position}});
}

void SdlAudioOutput::setListener(const Listener& listener) {
    timing_.setListener(listener);
    commands_.post({AudioCommand::Hear{listener}});
}

void SdlAudioOutput::setMasterVolume(float volume) {
    timing_.setMasterVolume(volume);
    commands_.post({AudioCommand::Master{volume}});
}

} // namespace sky
