#include "platform/image/PictureLoader.h"

#include "platform/core/FileRead.h"
#include "platform/data/DataError.h"

#include <png.h>

namespace sky {

namespace {

// Guards against headers that declare pictures far larger than any the game shows.
constexpr png_uint_32 kMaxSide = 8192;
constexpr std::size_t kMaxPngBytes = 64u * 1024u * 1024u;
// Deflate never inflates a byte into more than 1032, and no pixel format grows more than 32 times
// on its way to 8-bit RGBA (one bit of grey becomes four bytes). A header that declares more
// pixels than its file could hold is refused before the pixels are allocated.
constexpr std::uint64_t kMaxInflation = 1032u * 32u;

bool plausibleSize(const png_image& image, std::size_t fileBytes) {
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide)
        return false;
    const std::uint64_t pixelBytes = std::uint64_t{image.width} * image.height * 4u;
    return pixelBytes <= std::uint64_t{fileBytes} * kMaxInflation;
}

} // namespace

std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    if (!plausibleSize(image, bytes.size())) {
        png_image_free(&image);
        return std::nullopt;
    }
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

std::shared_ptr<const Picture> ResourceLoader<Picture>::load(Resources& resources, const std::string& path) {
    const auto file = resources.fileFor(path, ".png");
    const FileRead read = readWholeFile(file, kMaxPngBytes);
    if (!read.ok()) throw DataError(read.error);
    auto picture = decodePng(read.bytes);
    if (!picture) throw DataError(file.string() + ": is not a readable PNG picture");
    picture->name = path;
    return std::make_shared<const Picture>(std::move(*picture));
}

} // namespace sky
