#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

} // namespace sky
