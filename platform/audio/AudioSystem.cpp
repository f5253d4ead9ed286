/*
 * Passes a clamped listener volume and elapsed real time on to the output it owns.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SilentAudioOutput.h"

#include <algorithm>

namespace sky {

AudioSystem::AudioSystem() : AudioSystem(std::make_unique<SilentAudioOutput>()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {
    // Dereferenced at once, so the output passed in must not be null.
    output_->setMasterVolume(listenerVolume_);
}

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.f, 1.f);
    output_->setMasterVolume(listenerVolume_);
}

void AudioSystem::advance(double realSeconds) {
    // A negative step becomes 0, so clips do not run backwards.
    output_->advance(std::max(realSeconds, 0.0));
}

} // namespace sky
