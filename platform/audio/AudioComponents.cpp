/*
 * Binds the type names that scene data uses to the audio source and listener classes in the given
 * registry.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}

} // namespace sky
