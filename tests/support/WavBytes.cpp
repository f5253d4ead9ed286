/*
 * Appends the parts of a WAV file to one byte vector, numbers low byte first. riff() must come
 * first, since fixRiffSize() patches bytes 4 to 7, and that call comes last so that it counts the
 * chunks too.
 */
#include "tests/support/WavBytes.h"

#include <cstddef>

namespace sky::fixtures {

std::vector<std::uint8_t> WavBytes::pcm(int channels, int sampleRate, int frames) {
    WavBytes w;
    w.riff();
    w.format(1, channels, sampleRate, channels * 2, 16);
    w.chunk("data", std::vector<std::uint8_t>(static_cast<std::size_t>(frames * channels * 2), 0));
    w.fixRiffSize();
    return w.bytes;
}

void WavBytes::riff() {
    tag("RIFF");
    u32(0);
    tag("WAVE");
}

void WavBytes::format(int formatTag, int channels, int sampleRate, int blockAlign, int bits) {
    tag("fmt ");
    u32(16);
    u16(formatTag);
    u16(channels);
    u32(static_cast<std::uint32_t>(sampleRate));
    u32(static_cast<std::uint32_t>(sampleRate * blockAlign));
    u16(blockAlign);
    u16(bits);
}

void WavBytes::chunk(const char* id, const std::vector<std::uint8_t>& body) {
    tag(id);
    u32(static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    // The pad byte is not counted in the size written above: a 3-byte body says 3 but takes 4.
    if (body.size() % 2) bytes.push_back(0);
}

void WavBytes::fixRiffSize() {
    // The size leaves out the tag and itself: four mono 16-bit frames make 12 + 24 + 8 + 8 = 52
    // bytes, so 44.
    const auto size = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
}

void WavBytes::tag(const char* id) {
    bytes.insert(bytes.end(), id, id + 4);
}

void WavBytes::u16(int v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

void WavBytes::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace sky::fixtures
