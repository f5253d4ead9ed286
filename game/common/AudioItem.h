#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace sky {

/// One named sound of the audio player's list.
struct AudioItem {
    std::string name;
    float volume = 1.f;
    /// Smallest game time between two positional plays of this entry.
    float MinTimeBetweenCall = 0.f;
    bool loop = false;
    /// Alternatives, one picked at random for each sound effect; music takes the first.
    std::vector<std::shared_ptr<const AudioClip>> clip;
    /// Game time of the last positional play, kept as precisely as the clock: in single
    /// precision a call exactly MinTimeBetweenCall later could round to just short of it.
    double lastTimePlayed = 0.0;
};

} // namespace sky
