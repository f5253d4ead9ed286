#include "WindowProgramTest.h"

namespace sky::test {
namespace {

const std::string kScenario = SKYBRAWL_SOURCE_DIR "/tests/scenarios/window/model-viewer.scenario";

/// Alien10's own green, lit from any side.
bool alienGreen(glm::ivec3 c) {
    return c.g > 90 && c.g > c.r + 30 && c.g > c.b + 40 && c.g < 235;
}
/// The wire frame's unlit bright green.
bool wire(glm::ivec3 c) {
    return c.g > 220 && c.r < 140 && c.b > 90 && c.b < 170;
}
/// Squid2's own pink.
bool squidPink(glm::ivec3 c) {
    return c.r > 120 && c.r > c.g + 50 && c.b > c.g;
}

/// At 800 x 480 (from the top left): the stage in the middle of the screen, between the model
/// buttons and the view options.
constexpr glm::ivec4 kStage{250, 40, 550, 400};

class ModelViewerPictures : public WindowProgramTest {};

TEST_F(ModelViewerPictures, TheFirstModelStandsLitInItsOwnColourAndTheNextInTheWireFrame) {
    ASSERT_EQ(run({"--window-size", "800x480", "--script", kScenario}, {"SDL_AUDIODRIVER=dummy"}), 0)
        << logText();
    const Picture own = picture("viewer.png");
    EXPECT_GT(count(own, kStage, alienGreen), 15000) << "the alien's body fills the middle";
    EXPECT_EQ(count(own, kStage, wire), 0);
    // Centred: about as much of it left of the middle as right of it.
    const int left = count(own, {250, 40, 400, 400}, alienGreen);
    const int right = count(own, {400, 40, 550, 400}, alienGreen);
    EXPECT_NEAR(left, right, (left + right) / 5);

    const Picture wireframe = picture("viewer-wireframe.png");
    EXPECT_GT(count(wireframe, kStage, wire), 2000) << "the squid's wire frame";
    EXPECT_LT(count(wireframe, kStage, squidPink), 200) << "no solid body behind the wires";
    EXPECT_EQ(count(wireframe, kStage, alienGreen), 0) << "the first model has gone";
}

} // namespace
} // namespace sky::test
