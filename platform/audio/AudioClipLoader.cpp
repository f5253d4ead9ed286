#include "platform/audio/AudioClipLoader.h"

#include "platform/core/FileRead.h"
#include "platform/data/DataError.h"

namespace sky {

namespace {

// No sound of the game comes near this; larger files are refused before they are read.
constexpr std::size_t kMaxWavBytes = 64u * 1024u * 1024u;
constexpr std::uint16_t kFormatPcm = 1;
constexpr int kMaxSampleRate = 384000;

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i)
        if (bytes[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
};

std::optional<Format> readFormat(std::span<const std::uint8_t> body, std::string& error) {
    if (body.size() < 16) {
        error = "the format chunk is too short";
        return std::nullopt;
    }
    const std::uint16_t tag = readU16(body, 0);
    const std::uint16_t channels = readU16(body, 2);
    const std::uint32_t sampleRate = readU32(body, 4);
    const std::uint16_t blockAlign = readU16(body, 12);
    const std::uint16_t bits = readU16(body, 14);
    if (tag != kFormatPcm || bits != 16) {
        error = "only 16-bit PCM sound is supported";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2) {
        error = "only mono or stereo sound is supported";
        return std::nullopt;
    }
    if (sampleRate == 0 || sampleRate > kMaxSampleRate) {
        error = "the sample rate " + std::to_string(sampleRate) + " is out of range";
        return std::nullopt;
    }
    if (blockAlign != channels * 2) {
        error = "the frame size does not match the channels";
        return std::nullopt;
    }
    return Format{channels, static_cast<int>(sampleRate)};
}

std::vector<std::int16_t> readSamples(std::span<const std::uint8_t> body, int channels) {
    // A trailing partial frame is dropped, so every frame has all its channels.
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
    const std::size_t count = body.size() / frameBytes * static_cast<std::size_t>(channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(readU16(body, i * 2));
    return samples;
}

} // namespace

std::optional<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    // Chunks are walked only inside both the declared RIFF size and the bytes at hand.
    const std::size_t end = std::min<std::uint64_t>(bytes.size(), 8ull + readU32(bytes, 4));
    std::optional<Format> format;
    for (std::size_t at = 12; at + 8 <= end;) {
        const std::uint64_t size = readU32(bytes, at + 4);
        const std::size_t bodyStart = at + 8;
        if (size > end - bodyStart) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        const auto body = bytes.subspan(bodyStart, static_cast<std::size_t>(size));
        if (hasTag(bytes, at, "fmt ") && !format) {
            format = readFormat(body, error);
            if (!format) return std::nullopt;
        } else if (hasTag(bytes, at, "data")) {
            if (!format) {
                error = "the sound data comes before its format";
                return std::nullopt;
            }
            AudioClip clip;
            clip.sampleRate = format->sampleRate;
            clip.channels = format->channels;
            clip.samples = readSamples(body, format->channels);
            return clip;
        }
        at = bodyStart + static_cast<std::size_t>(size) + (size & 1u); // chunks are padded to even sizes
    }
    error = format ? "there is no sound data" : "there is no format chunk";
    return std::nullopt;
}

std::shared_ptr<const AudioClip> ResourceLoader<AudioClip>::load(Resources& resources,
                                                                 const std::string& path) {
    const auto file = resources.fileFor(path, ".wav");
    const FileRead read = readWholeFile(file, kMaxWavBytes);
    if (!read.ok()) throw DataError(read.error);
    std::string error;
    auto clip = decodeWav(read.bytes, error);
    if (!clip) throw DataError(file.string() + ": is not a readable WAV sound: " + error);
    clip->name = path;
    return std::make_shared<const AudioClip>(std::move(*clip));
}

} // namespace sky
