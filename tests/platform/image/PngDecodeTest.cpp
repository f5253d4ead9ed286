/*
 * Checks decodePng() against PNG files made here in two ways. encoded() has libpng write a real
 * picture, while putU32() and putChunk() assemble by hand a file whose header may claim any size.
 * LargestAllocation then shows whether a refused file made the decoder ask for a large block of
 * memory.
 */
#include "platform/image/PictureLoader.h"

#include "LargestAllocation.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace sky {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the highest byte first, as PNG requires: 0x01020304 becomes 1, 2, 3, 4.
void putU32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the body alone but the checksum covers type and body, which is why the two are
// joined in `typed` first.
void putChunk(Bytes& out, const char* type, const Bytes& body) {
    putU32(out, static_cast<std::uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putU32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

/// A well-formed PNG header declaring an 8-bit RGBA picture, with pixel data for one row at most.
Bytes headerOnly(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putU32(header, width);
    putU32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // depth 8, RGBA, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);
    // One filter byte and one RGBA pixel, a full row only for a picture one pixel wide.
    const Bytes row(5, 0);
    Bytes data(compressBound(row.size()));
    // Holds the buffer's capacity going in and the compressed length coming out.
    uLongf size = data.size();
    compress(data.data(), &size, row.data(), row.size());
    data.resize(size);
    putChunk(png, "IDAT", data);
    putChunk(png, "IEND", {});
    return png;
}

Bytes encoded(int width, int height, const Bytes& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed; the second one writes the file.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    Bytes png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr));
    png.resize(size);
    return png;
}

TEST(PngDecodeTest, DecodesAPictureToRgbaRowsFromTheTop) {
    const Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 9, 9, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const auto picture = decodePng(encoded(2, 3, rgba));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 3);
    EXPECT_EQ(picture->rgba, rgba);
}

TEST(PngDecodeTest, HeadersThatCannotHoldTheirPixelsAreRefusedBeforeThePixelsAreAllocated) {
    const Bytes small = encoded(16, 16, Bytes(16 * 16 * 4, 7));
    const std::pair<std::string, Bytes> cases[] = {
        {"8192 x 8192 without data", headerOnly(8192, 8192)},
        {"wider than any picture of the game", headerOnly(8193, 1)},
        {"no pixels", headerOnly(0, 5)},
        {"a real picture cut short", Bytes(small.begin(), small.begin() + 60)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Reset after the inputs are built, so only the decoder's requests count. The pixels of
        // 8192 x 8192 would take 256 MiB, far above the 1 MiB allowed below.
        test::LargestAllocation::reset();
        EXPECT_FALSE(decodePng(bytes));
        EXPECT_LT(test::LargestAllocation::bytes(), 1u << 20);
    }
}

} // namespace
} // namespace sky
