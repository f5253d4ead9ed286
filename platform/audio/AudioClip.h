#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

/// A decoded sound: 16-bit PCM samples, interleaved when there are two channels.
struct AudioClip {
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    [[nodiscard]] std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    /// Playing time in seconds.
    [[nodiscard]] double lengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
};

} // namespace sky
