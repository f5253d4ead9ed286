/*
 * Writes a picture's RGBA pixels as PNG bytes in memory through libpng, checking first that there
 * are enough of them, since libpng reads as many as the declared size calls for.
 */
#include "platform/image/PngEncode.h"

#include <png.h>

namespace sky {

std::optional<std::vector<std::uint8_t>> encodePng(const Picture& picture) {
    // Widened before multiplying, so a large picture cannot overflow int; 2 by 3 pixels need 24
    // bytes, and surplus bytes are ignored.
    const bool whole = picture.width > 0 && picture.height > 0 &&
                       picture.rgba.size() >= std::size_t(picture.width) * std::size_t(picture.height) * 4;
    if (!whole) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // The first call only measures, the second writes into a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

} // namespace sky
