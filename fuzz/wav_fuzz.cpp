// WAV sounds: decoded or refused with a reason; a clip decoded has whole frames of its channels.
#include "platform/audio/AudioClipLoader.h"

#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip = sky::decodeWav(std::span(data, size), error);
    if (!clip) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (clip->channels < 1 || clip->channels > 2 || clip->sampleRate <= 0 ||
        clip->samples.size() % static_cast<std::size_t>(clip->channels) != 0)
        std::abort();
    return 0;
}
