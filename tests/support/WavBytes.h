#pragma once

#include <cstdint>
#include <vector>

namespace sky::fixtures {

/// Builds WAV files byte by byte, so tests can make both good files and every kind of bad one.
class WavBytes {
  public:
    /// A 16-bit PCM file of silent frames.
    static std::vector<std::uint8_t> pcm(int channels, int sampleRate, int frames);

    void riff();
    void format(int formatTag, int channels, int sampleRate, int blockAlign, int bits);
    /// A chunk with its size, padded to an even length as the format asks.
    void chunk(const char* id, const std::vector<std::uint8_t>& body);
    /// Sets the RIFF size to what has been written.
    void fixRiffSize();

    std::vector<std::uint8_t> bytes;

  private:
    void tag(const char* id);
    void u16(int v);
    void u32(std::uint32_t v);
};

} // namespace sky::fixtures
