#include "platform/image/PictureLoader.h"

#include "platform/core/FileRead.h"
#include "platform/data/DataError.h"
#include "platform/image/PictureCodec.h"

#include <algorithm>

namespace sky {

namespace {

// Guards against headers that declare pictures far larger than any the game shows.
constexpr std::uint64_t kMaxSide = 8192;
constexpr std::size_t kMaxPngBytes = 64u * 1024u * 1024u;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool isPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kPngSignature &&
           std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

} // namespace

std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes) {
    if (!isPng(bytes)) return std::nullopt;
    DecodedPicture decoded = decodePicture(bytes, kMaxSide * kMaxSide);
    if (decoded.outcome != DecodedPicture::Outcome::Picture) return std::nullopt;
    if (std::uint64_t(decoded.picture.width) > kMaxSide || std::uint64_t(decoded.picture.height) > kMaxSide)
        return std::nullopt;
    return std::move(decoded.picture);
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
