#pragma once

#include "platform/image/Picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sky {

/// Pictures with more pixels than this are refused unless a caller sets its own cap
/// (the setting "image.max-pixels").
inline constexpr std::uint64_t kDefaultMaxPicturePixels = 16'000'000;

/// What decoding a picture's bytes gave: the picture, or why there is none.
struct DecodedPicture {
    enum class Outcome { Picture, NotAPicture, TooLarge };
    Outcome outcome = Outcome::NotAPicture;
    Picture picture;
    /// Why there is no picture, for the log.
    std::string reason;
};

/// Decodes PNG or JPEG bytes (told apart by their signature) into 8-bit RGBA. A picture whose
/// header declares more than maxPixels pixels is refused before any pixel memory is taken.
[[nodiscard]] DecodedPicture decodePicture(std::span<const std::uint8_t> bytes,
                                           std::uint64_t maxPixels = kDefaultMaxPicturePixels);

/// Reads PNG bytes up to their pixels: the outcome and reason decodePicture() gives for a
/// signature or header it refuses, else the picture's size without pixels. Damage inside the
/// pixel data shows only when they are decoded.
[[nodiscard]] DecodedPicture readPngHeader(std::span<const std::uint8_t> bytes,
                                           std::uint64_t maxPixels = kDefaultMaxPicturePixels);

/// The picture as PNG file bytes; none when it cannot be encoded (no pixels, a size that
/// does not match its pixel data).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodePng(const Picture& picture);

} // namespace sky
