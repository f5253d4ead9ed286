#include "platform/image/PictureLoader.h"

#include "platform/core/FileRead.h"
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

bool fitsSides(const Picture& picture) {
    return std::uint64_t(picture.width) <= kMaxSide && std::uint64_t(picture.height) <= kMaxSide;
}

std::string unreadable(const std::filesystem::path& file) {
    return file.string() + ": is not a readable PNG picture";
}

// A picture that cannot be read must not cost the others of the template that holds it (a level
// icon's lock, its button, its stars): it is logged and stands in as one without pixels.
std::shared_ptr<const Picture> standIn(const std::string& path, const std::string& error) {
    Resources::logFailure(path, error);
    auto picture = std::make_shared<Picture>();
    picture->name = path;
    return picture;
}

} // namespace

std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes) {
    if (!isPng(bytes)) return std::nullopt;
    DecodedPicture decoded = decodePicture(bytes, kMaxSide * kMaxSide);
    if (decoded.outcome != DecodedPicture::Outcome::Picture || !fitsSides(decoded.picture))
        return std::nullopt;
    return std::move(decoded.picture);
}

// The header is checked as the file is read; the pixels are decoded when the picture is first
// drawn, which a headless run never does.
std::shared_ptr<const Picture> ResourceLoader<Picture>::load(Resources& resources, const std::string& path) {
    const auto file = resources.fileFor(path, ".png");
    FileRead read = readWholeFile(file, kMaxPngBytes);
    if (!read.ok()) return standIn(path, read.error);
    DecodedPicture header = readPngHeader(read.bytes, kMaxSide * kMaxSide);
    if (header.outcome != DecodedPicture::Outcome::Picture || !fitsSides(header.picture))
        return standIn(path, unreadable(file));
    auto picture = std::make_shared<Picture>(std::move(header.picture));
    picture->name = path;
    picture->deferred =
        std::make_shared<const DeferredDecode<Picture::Pixels>>([bytes = std::move(read.bytes), path, file] {
            auto decoded = decodePng(bytes);
            if (decoded) return std::move(decoded->rgba);
            // The same line the load would have logged, at the first use instead.
            Resources::logFailure(path, unreadable(file));
            return Picture::Pixels{};
        });
    return picture;
}

} // namespace sky
