/*
 * Passes its object's position and rotation to the audio service on enabling and each update, or
 * does nothing without that service.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

void AudioListener::hear() {
    if (AudioSystem* audio = engine().service<AudioSystem>())
        audio->setListener({transform().position(), transform().rotation()});
}

void AudioListener::describe(ComponentDescription<AudioListener>&) {}

} // namespace sky
