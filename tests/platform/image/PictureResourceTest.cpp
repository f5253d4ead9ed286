#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/image/PictureCodec.h"
#include "platform/image/PictureLoader.h"
#include "tests/support/GameDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sky {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes gradient(int width, int height) {
    Bytes rgba;
    for (int i = 0; i < width * height * 4; ++i)
        rgba.push_back(static_cast<std::uint8_t>(i * 7));
    return rgba;
}

/// Pictures read from a folder of the test's own, as the game reads its packaged ones.
class PictureResourceTest : public ::testing::Test {
  protected:
    void SetUp() override { log().clear(); }

    [[nodiscard]] bool logged(const std::string& text) const {
        const auto& lines = log().lines();
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
    }

    fixtures::GameDataFolder folder;
    ComponentRegistry registry;
    Resources resources{folder.path(), registry};
};

TEST_F(PictureResourceTest, APicturesSizeIsKnownAtLoadAndItsPixelsAtItsFirstUse) {
    const Bytes rgba = gradient(5, 3);
    const auto png = encodePng(Picture{"", 5, 3, rgba});
    ASSERT_TRUE(png);
    folder.writeBytes("Pictures/Stripes.png", *png);
    const auto picture = resources.get<Picture>("Pictures/Stripes");
    EXPECT_EQ(picture->name, "Pictures/Stripes");
    EXPECT_EQ(picture->width, 5);
    EXPECT_EQ(picture->height, 3);
    EXPECT_EQ(picture->pixels(), rgba);
    EXPECT_EQ(&picture->pixels(), &picture->pixels());
}

// A file that is missing or whose header cannot be read is logged at the load and stands in as a
// picture of no size and no pixels, so the template that holds it still copies.
TEST_F(PictureResourceTest, AMissingOrUnreadablePictureIsLoggedAndLoadsWithoutPixels) {
    folder.writeBytes("Pictures/Text.png", Bytes{'h', 'e', 'l', 'l', 'o'});
    const std::pair<const char*, std::string> cases[] = {
        {"Pictures/Text", (folder.path() / "Pictures/Text.png").string() + ": is not a readable PNG picture"},
        {"Pictures/Missing", (folder.path() / "Pictures/Missing.png").string() + ": does not exist"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        const auto picture = resources.get<Picture>(path);
        EXPECT_EQ(picture->name, path);
        EXPECT_EQ(picture->width, 0);
        EXPECT_TRUE(picture->pixels().empty());
        EXPECT_TRUE(logged("Resource '" + std::string(path) + "' could not be loaded: " + why));
    }
}

// Damage further in, which only decoding the pixels finds, is logged with the load's own line
// when the picture is first used, and the picture then has no pixels.
TEST_F(PictureResourceTest, DamagedPixelDataIsLoggedAtTheFirstUseAndLeavesNoPixels) {
    const auto png = encodePng(Picture{"", 16, 16, gradient(16, 16)});
    ASSERT_TRUE(png);
    folder.writeBytes("Pictures/Cut.png", Bytes(png->begin(), png->begin() + 60));

    const auto cut = resources.get<Picture>("Pictures/Cut");
    const std::string line =
        "Resource 'Pictures/Cut' could not be loaded: " + (folder.path() / "Pictures/Cut.png").string() +
        ": is not a readable PNG picture";
    EXPECT_EQ(cut->width, 16);
    EXPECT_FALSE(logged(line));
    EXPECT_TRUE(cut->pixels().empty());
    EXPECT_TRUE(logged(line));
}

} // namespace
} // namespace sky
