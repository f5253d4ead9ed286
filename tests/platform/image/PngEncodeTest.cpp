/*
 * Checks that encodePng() and decodePng() together return the same pixels, and that a picture
 * without enough pixels is not encoded.
 */
#include "platform/image/PictureCodec.h"
#include "platform/image/PictureLoader.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(PngEncode, APictureComesBackPixelForPixel) {
    Picture picture{"", 3, 2, {}};
    // The values run from 0 to 230 without repeating, so swapped pixels or channels would show.
    for (int i = 0; i < 3 * 2 * 4; ++i)
        picture.rgba.push_back(static_cast<std::uint8_t>(i * 10));
    const auto bytes = encodePng(picture);
    ASSERT_TRUE(bytes);
    const auto decoded = decodePng(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->rgba, picture.rgba);
}

TEST(PngEncode, APictureShortOfPixelsIsRefused) {
    EXPECT_FALSE(encodePng(Picture{"", 0, 0, {}}));
    EXPECT_FALSE(encodePng(Picture{"", 2, 2, std::vector<std::uint8_t>(15)}));
}

} // namespace
} // namespace sky
