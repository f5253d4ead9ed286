#include "platform/audio/AudioClipLoader.h"

#include "platform/core/DeferredDecode.h"
#include "platform/core/FileRead.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace sky {

namespace {

// No sound of the game comes near this; larger files are refused before they are read.
constexpr std::size_t kMaxWavBytes = 64u * 1024u * 1024u;
// Enough for the chunks in front of the sound data of any common WAV file.
constexpr std::size_t kWavHeadBytes = 4096;
constexpr std::uint16_t kFormatPcm = 1;
constexpr int kMaxSampleRate = 384000;
// What a sound that cannot be played stands in as: a tenth of a second, at the game's rate.
constexpr int kStandInRate = 22050;
constexpr std::size_t kStandInFrames = 2205;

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

AudioClip::Samples readSamples(std::span<const std::uint8_t> body, int channels) {
    // A trailing partial frame is dropped, so every frame has all its channels.
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
    const std::size_t count = body.size() / frameBytes * static_cast<std::size_t>(channels);
    AudioClip::Samples samples(count);
    // An empty data chunk leaves no buffer to copy into, and memcpy may not be given none.
    if (count == 0) return samples;
    // WAV samples are little-endian 16-bit, as they are in memory on such a machine.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(samples.data(), body.data(), count * sizeof(std::int16_t));
    } else {
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = static_cast<std::int16_t>(readU16(body, i * 2));
    }
    return samples;
}

/// Where a WAV file's sound is and how it is laid out.
struct WavLayout {
    Format format;
    std::size_t dataStart = 0;
    std::size_t dataSize = 0;

    [[nodiscard]] std::size_t frames() const {
        return dataSize / (static_cast<std::size_t>(format.channels) * 2);
    }
    [[nodiscard]] std::span<const std::uint8_t> data(std::span<const std::uint8_t> bytes) const {
        return bytes.subspan(dataStart, dataSize);
    }
};

/// A layout, or the reason there is none, or that the head read does not reach far enough.
struct LayoutRead {
    std::optional<WavLayout> layout;
    bool needsMore = false;
};

// Everything that can be wrong with a WAV file is found here, before a sample is converted, from
// the head of a file of fileSize bytes: the chunks' headers and the format, not the sound itself.
LayoutRead readLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize, std::string& error) {
    if (head.size() < 12 || !hasTag(head, 0, "RIFF") || !hasTag(head, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return {};
    }
    // Chunks are walked only inside both the declared RIFF size and the file.
    const std::size_t end = std::min<std::uint64_t>(fileSize, 8ull + readU32(head, 4));
    std::optional<Format> format;
    for (std::size_t at = 12; at + 8 <= end;) {
        if (at + 8 > head.size()) return {std::nullopt, true};
        const std::uint64_t size = readU32(head, at + 4);
        const std::size_t bodyStart = at + 8;
        if (size > end - bodyStart) {
            error = "a chunk runs past the end of the file";
            return {};
        }
        if (hasTag(head, at, "fmt ") && !format) {
            if (bodyStart + size > head.size()) return {std::nullopt, true};
            format = readFormat(head.subspan(bodyStart, static_cast<std::size_t>(size)), error);
            if (!format) return {};
        } else if (hasTag(head, at, "data")) {
            if (!format) {
                error = "the sound data comes before its format";
                return {};
            }
            return {WavLayout{*format, bodyStart, static_cast<std::size_t>(size)}};
        }
        at = bodyStart + static_cast<std::size_t>(size) + (size & 1u); // chunks are padded to even sizes
    }
    error = format ? "there is no sound data" : "there is no format chunk";
    return {};
}

// Reads the head of the file, and the whole of it when its chunks run on past the head. The error
// names the file.
std::optional<WavLayout> readFileLayout(const std::filesystem::path& file, std::string& error) {
    std::string why = "its chunks run past the end of the file";
    for (const std::size_t count : {kWavHeadBytes, kMaxWavBytes}) {
        const FileRead read = readFileStart(file, count, kMaxWavBytes);
        if (!read.ok()) {
            error = read.error;
            return std::nullopt;
        }
        LayoutRead found = readLayout(read.bytes, read.fileSize, why);
        if (found.layout) return found.layout;
        if (!found.needsMore) break;
    }
    error = file.string() + ": is not a readable WAV sound: " + why;
    return std::nullopt;
}

// A sound that cannot be played must not cost the others of the template that holds it: it is
// logged, and stands in as a tenth of a second of silence, its samples made at its first play.
std::shared_ptr<const AudioClip> silentStandIn(const std::string& path, const std::string& error) {
    Resources::logFailure(path, error);
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    clip->sampleRate = kStandInRate;
    clip->channels = 1;
    clip->deferredFrames = kStandInFrames;
    clip->deferred = std::make_shared<const DeferredDecode<AudioClip::Samples>>(
        [] { return AudioClip::Samples(kStandInFrames, 0); });
    return clip;
}

// The samples, read again from the file at the first play; a file that has changed or gone since
// its load plays as silence of the length it was timed with.
AudioClip::Samples readPlayedSamples(const std::filesystem::path& file, const std::string& path,
                                     const WavLayout& layout) {
    // Only as far as the sound's end: chunks after it are never used.
    const FileRead read = readFileStart(file, layout.dataStart + layout.dataSize, kMaxWavBytes);
    if (read.ok() && read.bytes.size() >= layout.dataStart + layout.dataSize)
        return readSamples(layout.data(read.bytes), layout.format.channels);
    const std::string why = read.ok() ? file.string() + ": has changed since it was loaded" : read.error;
    Resources::logFailure(path, why);
    return AudioClip::Samples(layout.frames() * static_cast<std::size_t>(layout.format.channels), 0);
}

} // namespace

std::optional<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    const auto layout = readLayout(bytes, bytes.size(), error).layout;
    if (!layout) return std::nullopt;
    AudioClip clip;
    clip.sampleRate = layout->format.sampleRate;
    clip.channels = layout->format.channels;
    clip.samples = readSamples(layout->data(bytes), layout->format.channels);
    return clip;
}

std::shared_ptr<const AudioClip> ResourceLoader<AudioClip>::load(Resources& resources,
                                                                 const std::string& path) {
    const auto file = resources.fileFor(path, ".wav");
    std::string error;
    const auto layout = readFileLayout(file, error);
    if (!layout) return silentStandIn(path, error);
    // A headless run only times its sounds: the samples are read when one first plays.
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    clip->sampleRate = layout->format.sampleRate;
    clip->channels = layout->format.channels;
    clip->deferredFrames = layout->frames();
    clip->deferred = std::make_shared<const DeferredDecode<AudioClip::Samples>>(
        [file, path, layout = *layout] { return readPlayedSamples(file, path, layout); });
    return clip;
}

} // namespace sky
