#include "platform/image/PictureCodec.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {
// Low enough that the fuzzer's memory limit is never the thing that stops a large picture.
constexpr std::uint64_t kMaxPixels = 4'000'000;
} // namespace

// Any bytes must decode or be refused without a crash; a decoded picture has exactly its
// pixels, stays within the cap, and encodes as PNG to the same pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sky::DecodedPicture decoded = sky::decodePicture(std::span(data, size), kMaxPixels);
    if (decoded.outcome != sky::DecodedPicture::Outcome::Picture) return 0;
    const sky::Picture& picture = decoded.picture;
    const auto pixels =
        static_cast<std::uint64_t>(picture.width) * static_cast<std::uint64_t>(picture.height);
    if (pixels == 0 || pixels > kMaxPixels || picture.rgba.size() != pixels * 4) std::abort();
    const auto png = sky::encodePng(picture);
    if (!png) std::abort();
    const sky::DecodedPicture again = sky::decodePicture(*png, kMaxPixels);
    if (again.outcome != sky::DecodedPicture::Outcome::Picture || again.picture.rgba != picture.rgba)
        std::abort();
    return 0;
}
