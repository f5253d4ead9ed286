#include "WindowProgramTest.h"

#include <algorithm>

namespace sky::test {
namespace {

const std::string kScenario = SKYBRAWL_SOURCE_DIR "/tests/scenarios/window/screen-shapes.scenario";

/// The loading picture's pale moon.
bool moon(glm::ivec3 c) {
    return c.r > 200 && c.g > 200 && c.b > 170;
}

class ScreenShapes : public WindowProgramTest {
  protected:
    /// How many columns and how many rows of the picture's upper half (above the "Loading..."
    /// line) hold a pixel that passes the test.
    static glm::ivec2 upperExtent(const Picture& picture, const std::function<bool(glm::ivec3)>& test) {
        const int half = picture.height / 2;
        glm::ivec2 lines{0};
        for (int x = 0; x < picture.width; ++x)
            lines.x += count(picture, {x, 0, x + 1, half}, test) > 0;
        for (int y = 0; y < half; ++y)
            lines.y += count(picture, {0, y, picture.width, y + 1}, test) > 0;
        return lines;
    }
};

TEST_F(ScreenShapes, TheLoadingPictureKeepsItsProportionsFromFourThreeToTwentyOneNine) {
    // The offscreen driver cannot grow its drawing surface, so the window opens at its largest.
    ASSERT_EQ(run({"--window-size", "2520x1080", "--script", kScenario}, {"SDL_AUDIODRIVER=dummy"}), 0)
        << logText();
    // The 320 x 180 picture covers the screen, cut off at the sides at 4:3 and at the top and
    // bottom at 21:9: its moon, 44 across, is scaled alike both ways and wholly seen.
    for (const char* name : {"loading-640x480.png", "loading-2520x1080.png"}) {
        const Picture shot = picture(name);
        const float scale = std::max(shot.width / 320.f, shot.height / 180.f);
        const glm::ivec2 size = upperExtent(shot, moon);
        EXPECT_NEAR(size.y, 44 * scale, 44 * scale / 20) << name << ": the whole moon";
        EXPECT_NEAR(size.x, size.y, size.y / 20 + 2) << name << ": round, not stretched";
    }
}

} // namespace
} // namespace sky::test
