/*
 * Makes one-colour PNG and JPEG files in memory. A PNG goes through the platform's own encoder, a
 * JPEG straight through libjpeg. The PNG with a false size begins as a real 1x1 file whose header
 * is then patched.
 */
#include "tests/support/PictureBytes.h"

#include "platform/image/PictureCodec.h"

#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>
#include <stdexcept>

namespace sky::fixtures {

namespace {

Picture filled(int width, int height, std::uint32_t rgba) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.reserve(static_cast<std::size_t>(width * height * 4));
    // The top byte goes first, so 0x3366ccff becomes 33 66 cc ff.
    for (int i = 0; i < width * height; ++i)
        for (int shift : {24, 16, 8, 0})
            picture.rgba.push_back(static_cast<std::uint8_t>(rgba >> shift));
    return picture;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

} // namespace

std::vector<std::uint8_t> PictureBytes::png(int width, int height, std::uint32_t rgba) {
    auto bytes = encodePng(filled(width, height, rgba));
    if (!bytes) throw std::runtime_error("the test picture could not be encoded");
    return *bytes;
}

std::vector<std::uint8_t> PictureBytes::jpeg(int width, int height, std::uint32_t rgba) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and may move it as it grows, so both values are final only
    // after jpeg_finish_compress; freeing it is left to the caller.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it has to be set first.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row;
    for (int x = 0; x < width; ++x)
        for (int shift : {24, 16, 8})
            row.push_back(static_cast<std::uint8_t>(rgba >> shift));
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// The header chunk sits right after the 8-byte signature: length, "IHDR", width, height, ...
std::vector<std::uint8_t> PictureBytes::pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = png(1, 1);
    // Signature 8 + length 4 = 12; the type takes 4 more, width and height 4 each, and five
    // single-byte fields lead to the CRC at 29.
    constexpr std::size_t kType = 12, kWidth = 16, kHeight = 20, kCrc = 29;
    putBigEndian(bytes, kWidth, width);
    putBigEndian(bytes, kHeight, height);
    // The CRC covers type and data but not the length, 29 - 12 = 17 bytes, and must follow both
    // size writes.
    putBigEndian(bytes, kCrc, crc32(bytes.data() + kType, kCrc - kType));
    return bytes;
}

} // namespace sky::fixtures
