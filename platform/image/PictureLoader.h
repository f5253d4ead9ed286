#pragma once

#include "platform/data/Resources.h"
#include "platform/image/Picture.h"

#include <cstdint>
#include <optional>
#include <span>

namespace sky {

/// Decodes a PNG file's bytes; nullopt when they are not a readable PNG.
[[nodiscard]] std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes);

/// Pictures among the packaged resources are PNG files ("Pictures/Lock" is Pictures/Lock.png).
/// One that is missing or whose header cannot be read is logged ("Resource 'PATH' could not be
/// loaded: ...") and loads as a picture of no size and no pixels; only a path that leaves the
/// resources fails the load.
template <> struct ResourceLoader<Picture> {
    static std::shared_ptr<const Picture> load(Resources& resources, const std::string& path);
};

} // namespace sky
