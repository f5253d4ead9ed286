/*
 * Decodes PNG and JPEG bytes into 8-bit RGBA pictures and encodes pictures as PNG. The leading
 * bytes choose the decoder, and each decoder compares the size in the header with the caller's
 * pixel limit before it allocates the pixels. Failures come back as an outcome with a reason:
 * libpng reports them through return values, while libjpeg's are caught by a jump back into
 * runJpegDecode. Reading only a PNG's header shares the PNG decoder and stops before the pixels.
 */
#include "platform/image/PictureCodec.h"

// jpeglib.h needs the standard C declarations in front of it.
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace sky {

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xff, 0xd8, 0xff};

// The length is compared first, so that input shorter than the signature is not read past its end.
bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// Starts from a fresh result, so a failed decode hands back no half-filled picture.
DecodedPicture noPicture(DecodedPicture::Outcome outcome, std::string reason) {
    DecodedPicture decoded;
    decoded.outcome = outcome;
    decoded.reason = std::move(reason);
    return decoded;
}

DecodedPicture tooLarge(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels) {
    return noPicture(DecodedPicture::Outcome::TooLarge, "the picture is " + std::to_string(width) + " x " +
                                                            std::to_string(height) + " pixels, more than " +
                                                            std::to_string(maxPixels));
}

// Deflate never inflates a byte into more than 1032, and no pixel format grows more than 32 times
// on its way to 8-bit RGBA (one bit of grey becomes four bytes). A header that declares more
// pixels than its file could hold is refused before the pixels are allocated.
constexpr std::uint64_t kMaxPngInflation = 1032u * 32u;

// Header stops once the size is known and has passed the checks, leaving rgba empty; Pixels goes
// on to decode.
enum class PngPart { Header, Pixels };

DecodedPicture decodePng(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels, PngPart part) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return noPicture(DecodedPicture::Outcome::NotAPicture,
                         std::string("unreadable PNG: ") + image.message);
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0 and pass the limit.
    const std::uint64_t width = image.width, height = image.height;
    if (width * height > maxPixels) {
        // After a successful begin, image holds libpng's reading state, so each return that does
        // not finish the read has to free it.
        png_image_free(&image);
        return tooLarge(width, height, maxPixels);
    }
    // A 100-byte file can stand for at most 100 x 33024 = 3302400 bytes of RGBA, or 825600 pixels.
    // A header in it that declares 1000 x 1000 needs 4000000 bytes and is refused.
    if (width * height * 4u > std::uint64_t{bytes.size()} * kMaxPngInflation) {
        png_image_free(&image);
        return noPicture(DecodedPicture::Outcome::NotAPicture,
                         "unreadable PNG: its header declares more pixels than its data can hold");
    }
    DecodedPicture decoded;
    decoded.picture.width = static_cast<int>(width);
    decoded.picture.height = static_cast<int>(height);
    if (part == PngPart::Header) {
        png_image_free(&image);
        decoded.outcome = DecodedPicture::Outcome::Picture;
        return decoded;
    }
    // Makes libpng convert whatever the file holds to RGBA. It must be set before PNG_IMAGE_SIZE,
    // which computes the buffer size from the format.
    image.format = PNG_FORMAT_RGBA;
    decoded.picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.picture.rgba.data(), 0, nullptr)) {
        // The message is an array inside image, so it can still be read after this call.
        png_image_free(&image);
        return noPicture(DecodedPicture::Outcome::NotAPicture,
                         std::string("unreadable PNG: ") + image.message);
    }
    decoded.outcome = DecodedPicture::Outcome::Picture;
    return decoded;
}

// Everything one JPEG decode touches. libjpeg reports errors by jumping back to the decode
// function, so nothing with a destructor may live in that function's frame: it all lives
// here, in the caller's.
struct JpegDecode {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    // Filled by failJpeg before it jumps, and read by decodeJpeg once the decoder is gone.
    char message[JMSG_LENGTH_MAX] = {};
    std::span<const std::uint8_t> bytes;
    std::uint64_t maxPixels = 0;
    Picture* out = nullptr;
};

// libjpeg expects its error_exit not to return. The client pointer leads from the library's struct
// back to the decode, where the text is stored before the jump.
[[noreturn]] void failJpeg(j_common_ptr info) {
    auto* decode = reinterpret_cast<JpegDecode*>(info->client_data);
    (*info->err->format_message)(info, decode->message);
    std::longjmp(decode->failed, 1);
}

// Warnings about damaged data: the decoder goes on with what it has.
void ignoreJpegMessage(j_common_ptr, int) {}

// Keeps only pointers, references and plain values in its frame. The decode pointer is not changed
// after setjmp, so it still holds its value when an error jumps back.
DecodedPicture::Outcome runJpegDecode(JpegDecode* decode) {
    jpeg_decompress_struct* info = &decode->info;
    info->err = jpeg_std_error(&decode->errors);
    decode->errors.error_exit = failJpeg;
    decode->errors.emit_message = ignoreJpegMessage;
    // Returns 0 when first called and 1 when failJpeg jumps here. The jump target is set before
    // the first libjpeg call that can fail, and info starts zeroed, so destroying it works even if
    // creating it was what failed.
    if (setjmp(decode->failed)) {
        jpeg_destroy_decompress(&decode->info);
        return DecodedPicture::Outcome::NotAPicture;
    }
    // Kept by the create call, so that an error inside it already finds its way back.
    info->client_data = decode;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, decode->bytes.data(), static_cast<unsigned long>(decode->bytes.size()));
    jpeg_read_header(info, TRUE);
    // The header gives the size, and jpeg_start_decompress and the resize below have not yet
    // allocated for it.
    if (static_cast<std::uint64_t>(info->image_width) * info->image_height > decode->maxPixels) {
        jpeg_destroy_decompress(info);
        return DecodedPicture::Outcome::TooLarge;
    }
    // Set after the header is read, since reading it picks a default output format, and before
    // decompression starts, which fixes it. JPEG has no alpha, so libjpeg-turbo fills that byte
    // with 255.
    info->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(info);
    Picture& out = *decode->out;
    out.width = static_cast<int>(info->output_width);
    out.height = static_cast<int>(info->output_height);
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(stride * static_cast<std::size_t>(out.height));
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the next
    // row: at a width of 100 the stride is 400, and row 3 starts at byte 1200.
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out.rgba.data() + stride * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    return DecodedPicture::Outcome::Picture;
}

DecodedPicture decodeJpeg(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    DecodedPicture decoded;
    JpegDecode decode;
    decode.bytes = bytes;
    decode.maxPixels = maxPixels;
    decode.out = &decoded.picture;
    decoded.outcome = runJpegDecode(&decode);
    if (decoded.outcome == DecodedPicture::Outcome::NotAPicture)
        return noPicture(decoded.outcome, std::string("unreadable JPEG: ") + decode.message);
    // Destroying the decoder frees its memory but leaves the size fields in info, so they can
    // still be reported.
    if (decoded.outcome == DecodedPicture::Outcome::TooLarge)
        return tooLarge(decode.info.image_width, decode.info.image_height, maxPixels);
    return decoded;
}

} // namespace

// Only the leading bytes decide the format; no file name or extension is asked for.
DecodedPicture decodePicture(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    if (startsWith(bytes, kPngSignature)) return decodePng(bytes, maxPixels, PngPart::Pixels);
    if (startsWith(bytes, kJpegSignature)) return decodeJpeg(bytes, maxPixels);
    return noPicture(DecodedPicture::Outcome::NotAPicture, "neither a PNG nor a JPEG picture");
}

// On success the picture has its width and height but no pixels. Damage further into the file is
// not noticed here, only when the pixels are decoded.
DecodedPicture readPngHeader(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    if (!startsWith(bytes, kPngSignature))
        return noPicture(DecodedPicture::Outcome::NotAPicture, "not a PNG picture");
    return decodePng(bytes, maxPixels, PngPart::Header);
}

std::optional<std::vector<std::uint8_t>> encodePng(const Picture& picture) {
    const auto expected =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    // May decode the picture first. If that fails the pixels are empty and the size check gives
    // nullopt; a 3 x 2 picture, for instance, must have exactly 24 bytes.
    const Picture::Pixels& pixels = picture.pixels();
    if (picture.width <= 0 || picture.height <= 0 || pixels.size() != expected) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer, libpng only works out the size the file needs; the second call then writes
    // into a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        return std::nullopt;
    // The second call stores the number of bytes it wrote in size, so anything left over is cut
    // off.
    bytes.resize(size);
    return bytes;
}

} // namespace sky
