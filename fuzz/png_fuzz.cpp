// PNG pictures (packaged, and later downloaded): decoded or refused, with no more memory than
// the bytes can back; a picture decoded has exactly its pixels.
#include "platform/image/PictureLoader.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = sky::decodePng(std::span(data, size));
    if (!picture) return 0;
    const auto expected =
        static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4;
    if (picture->width <= 0 || picture->height <= 0 || picture->rgba.size() != expected) std::abort();
    return 0;
}
