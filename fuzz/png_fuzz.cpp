// PNG pictures (packaged, and later downloaded): decoded or refused, with no more memory than
// the bytes can back; a picture decoded has exactly its pixels, and the header read at load
// (which leaves the pixels for later) accepts it with the same size.
#include "platform/image/PictureCodec.h"
#include "platform/image/PictureLoader.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::span(data, size);
    const sky::DecodedPicture header = sky::readPngHeader(bytes);
    const auto picture = sky::decodePng(bytes);
    if (!picture) return 0;
    const auto expected =
        static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4;
    if (picture->width <= 0 || picture->height <= 0 || picture->rgba.size() != expected) std::abort();
    if (header.outcome != sky::DecodedPicture::Outcome::Picture || header.picture.width != picture->width ||
        header.picture.height != picture->height || !header.picture.rgba.empty())
        std::abort();
    return 0;
}
