#pragma once

#include "platform/core/DeferredDecode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sky {

/// A sound: 16-bit PCM samples, interleaved when there are two channels.
struct AudioClip {
    using Samples = std::vector<std::int16_t>;

    std::string name;
    int sampleRate = 0;
    int channels = 0;
    /// The samples of a clip made or decoded at once; empty for one whose decoding waits.
    Samples samples;
    /// The samples of a clip read from a file, decoded the first time pcm() is asked, and their
    /// number of frames, known from the file's layout.
    std::shared_ptr<const DeferredDecode<Samples>> deferred{};
    std::size_t deferredFrames = 0;

    /// Its samples, decoding them first when that waited.
    [[nodiscard]] const Samples& pcm() const { return deferred ? deferred->get() : samples; }
    [[nodiscard]] std::size_t frameCount() const {
        if (deferred) return deferredFrames;
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    /// Playing time in seconds.
    [[nodiscard]] double lengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
};

} // namespace sky
