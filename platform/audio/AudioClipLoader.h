#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/data/Resources.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sky {

/// Decodes a WAV file's bytes (PCM, 16-bit, mono or stereo). nullopt, with the reason in
/// error, when they are anything else or malformed; never reads past the given bytes.
[[nodiscard]] std::optional<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string& error);

/// Sounds among the packaged resources are WAV files ("Sounds/LevelUp" is Sounds/LevelUp.wav).
/// One that is missing or fails its check is logged ("Resource 'PATH' could not be loaded: ...")
/// and loads as a tenth of a second of silence; only a path that leaves the resources fails the load.
template <> struct ResourceLoader<AudioClip> {
    static std::shared_ptr<const AudioClip> load(Resources& resources, const std::string& path);
};

} // namespace sky
