/*
 * Runs the picture codec on bytes made in memory and checks the outcome, the reason and the pixels
 * it returns. Decoding tells apart a picture, bytes that are no picture and a picture over the
 * pixel cap; the last two must come back without pixels. Encoding is checked by decoding its
 * result again, and displayWhole() by the area and pivot it derives from a picture's size.
 */
#include "platform/image/PictureCodec.h"
#include "platform/image/DisplayPicture.h"
#include "tests/support/PictureBytes.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using fixtures::PictureBytes;
using Outcome = DecodedPicture::Outcome;

TEST(PictureCodecTest, PngAndJpegDecodeToRgbaAndPngEncodingRoundTrips) {
    // The colour is written as RGBA, so red is 0x11 and alpha 0x44. At four bytes a pixel, 3 x 2
    // pixels take 24 bytes.
    const DecodedPicture png = decodePicture(PictureBytes::png(3, 2, 0x11223344));
    ASSERT_EQ(png.outcome, Outcome::Picture) << png.reason;
    EXPECT_EQ(png.picture.width, 3);
    EXPECT_EQ(png.picture.height, 2);
    ASSERT_EQ(png.picture.rgba.size(), 24u);
    EXPECT_EQ(png.picture.rgba[0], 0x11);
    EXPECT_EQ(png.picture.rgba[3], 0x44);

    const auto again = encodePng(png.picture);
    ASSERT_TRUE(again);
    // Compares pixels rather than files, since two encoders may compress the same picture
    // differently.
    EXPECT_EQ(decodePicture(*again).picture.rgba, png.picture.rgba);

    // JPEG is lossy: a flat colour comes back within a few steps, and opaque.
    const DecodedPicture jpeg = decodePicture(PictureBytes::jpeg(16, 8, 0x4080c0ff));
    ASSERT_EQ(jpeg.outcome, Outcome::Picture) << jpeg.reason;
    EXPECT_EQ(jpeg.picture.width, 16);
    EXPECT_EQ(jpeg.picture.height, 8);
    ASSERT_EQ(jpeg.picture.rgba.size(), 16u * 8 * 4);
    EXPECT_NEAR(jpeg.picture.rgba[0], 0x40, 3);
    EXPECT_NEAR(jpeg.picture.rgba[2], 0xc0, 3);
    EXPECT_EQ(jpeg.picture.rgba[3], 0xff);
}

TEST(PictureCodecTest, BytesThatAreNoPictureGiveNone) {
    std::vector<std::uint8_t> truncatedPng = PictureBytes::png(8, 8);
    truncatedPng.resize(truncatedPng.size() / 2);
    std::vector<std::uint8_t> truncatedJpeg = PictureBytes::jpeg(8, 8);
    truncatedJpeg.resize(40);
    // Apart from the empty input and the text, these begin as a PNG or JPEG does and then stop, so
    // a look at the first bytes is not enough to accept them.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'<', 'h', 't', 'm', 'l', '>'},
        {0x89, 'P', 'N', 'G'},
        truncatedPng,
        truncatedJpeg,
        {0xff, 0xd8, 0xff},
    };
    for (const auto& bytes : cases) {
        const DecodedPicture decoded = decodePicture(bytes);
        EXPECT_EQ(decoded.outcome, Outcome::NotAPicture) << bytes.size() << " bytes";
        EXPECT_FALSE(decoded.reason.empty());
        EXPECT_TRUE(decoded.picture.rgba.empty());
    }
}

TEST(PictureCodecTest, PicturesOverThePixelCapAreRefusedBeforeTheirPixelsAreRead) {
    // 60000 x 60000 would take 14 GB: the claim alone must end it.
    const DecodedPicture bomb = decodePicture(PictureBytes::pngClaiming(60000, 60000));
    EXPECT_EQ(bomb.outcome, Outcome::TooLarge);
    EXPECT_EQ(bomb.reason, "the picture is 60000 x 60000 pixels, more than 16000000");

    struct Case {
        std::vector<std::uint8_t> bytes;
        std::uint64_t cap;
        Outcome outcome;
    };
    // The cap counts pixels, not bytes, and is inclusive: 100 x 100 is exactly 10000 and decodes,
    // while 100 x 101 is 10100 and is refused.
    const Case cases[] = {
        {PictureBytes::png(100, 100), 10'000, Outcome::Picture},
        {PictureBytes::png(100, 101), 10'000, Outcome::TooLarge},
        {PictureBytes::jpeg(100, 100), 10'000, Outcome::Picture},
        {PictureBytes::jpeg(101, 100), 10'000, Outcome::TooLarge},
    };
    for (const Case& c : cases) {
        const DecodedPicture decoded = decodePicture(c.bytes, c.cap);
        EXPECT_EQ(decoded.outcome, c.outcome) << decoded.reason;
        if (c.outcome == Outcome::TooLarge) {
            EXPECT_TRUE(decoded.picture.rgba.empty());
        }
    }
}

TEST(PictureCodecTest, APictureWithoutMatchingPixelsIsNotEncoded) {
    Picture broken;
    broken.width = 2;
    broken.height = 2;
    // 2 x 2 pixels need 16 bytes, so this is one short.
    broken.rgba.resize(15);
    EXPECT_FALSE(encodePng(broken));
    EXPECT_FALSE(encodePng(Picture{}));
}

TEST(DisplayPictureTest, TheWholePictureShowsPlacedByItsCentreInWholePixels) {
    auto picture = std::make_shared<Picture>();
    picture->width = 5;
    picture->height = 3;
    const DisplayPicture shown = displayWhole(picture);
    EXPECT_EQ(shown.picture, picture);
    EXPECT_EQ(shown.areaOrigin, glm::ivec2(0, 0));
    EXPECT_EQ(shown.areaSize, glm::ivec2(5, 3));
    // Halves round down: 5 / 2 gives 2 and 3 / 2 gives 1.
    EXPECT_EQ(shown.pivot, glm::ivec2(2, 1));
    EXPECT_FALSE(displayWhole(nullptr).picture);
}

} // namespace
} // namespace sky
