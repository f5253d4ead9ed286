#include "platform/image/PictureLoader.h"

#include "platform/data/DataError.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace sky {

std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    // Guard against headers that declare pictures far larger than any the game shows.
    constexpr png_uint_32 kMaxSide = 8192;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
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
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be opened");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto picture = decodePng(bytes);
    if (!picture) throw DataError(file.string() + ": is not a readable PNG picture");
    picture->name = path;
    return std::make_shared<const Picture>(std::move(*picture));
}

} // namespace sky
