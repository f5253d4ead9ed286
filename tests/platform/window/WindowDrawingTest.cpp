#include "WindowTest.h"

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/gtx/io.hpp>

namespace sky {
namespace {

using Drawing = WindowTest;

TEST_F(Drawing, RectanglesAreFilledWithTheirColourOverTheBackground) {
    runtime.frames(1);
    host->draw();
    EXPECT_EQ(pixelAt({-200, 100}), glm::u8vec4(255, 0, 0, 255)) << "the red rectangle's centre";
    EXPECT_EQ(pixelAt({-200 + 75, 100 + 35}), glm::u8vec4(255, 0, 0, 255)) << "inside its corner";
    EXPECT_EQ(pixelAt({-200 + 85, 100}), background()) << "just right of it";
    EXPECT_EQ(pixelAt({0, 0}), background()) << "the empty middle";
}

TEST_F(Drawing, AFillAmountShowsTheLeftPartOnly) {
    runtime.frames(1);
    host->draw();
    // The bar is 200 wide from x = -300, half filled.
    EXPECT_EQ(pixelAt({-290, -150}), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(pixelAt({-210, -150}), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(pixelAt({-190, -150}), background());
}

TEST_F(Drawing, APictureIsDrawnUprightAndTintedByTheColour) {
    // Two columns, two rows: the top row yellow and blue, the bottom row white and black.
    auto picture = std::make_shared<Picture>(Picture{"quarters",
                                                     2,
                                                     2,
                                                     {255, 255, 0, 255, 0, 0, 255, 255, //
                                                      255, 255, 255, 255, 0, 0, 0, 255}});
    auto* image = runtime.engine().findByName("Picture")->getComponent<Image>();
    image->sprite = picture;
    image->color = {1.f, 1.f, 1.f, 1.f};
    runtime.frames(1);
    host->draw();
    // The rectangle spans x -50..50 and y -275..-225; sample well inside each quarter.
    EXPECT_EQ(pixelAt({-40, -230}), glm::u8vec4(255, 255, 0, 255)) << "top left";
    EXPECT_EQ(pixelAt({40, -230}), glm::u8vec4(0, 0, 255, 255)) << "top right";
    EXPECT_EQ(pixelAt({-40, -270}), glm::u8vec4(255, 255, 255, 255)) << "bottom left";
    EXPECT_EQ(pixelAt({40, -270}), glm::u8vec4(0, 0, 0, 255)) << "bottom right";

    image->color = {1.f, 0.f, 0.f, 1.f};
    host->draw();
    EXPECT_EQ(pixelAt({-40, -270}), glm::u8vec4(255, 0, 0, 255)) << "white tinted red";
}

TEST_F(Drawing, TextsAreDrawnCentredOnTheirPlace) {
    runtime.frames(1);
    host->draw();
    const glm::u8vec4 buttonGrey = pixelAt({200 - 75, 100 + 25});
    EXPECT_GT(pixelsUnlike({200, 100}, {40, 14}, buttonGrey), 20) << "the label on the button";
    EXPECT_GT(pixelsUnlike({0, 220}, {90, 16}, background()), 20) << "the title, which has no rectangle";
    EXPECT_EQ(pixelsUnlike({0, 170}, {90, 10}, background()), 0) << "below the title";
    EXPECT_FALSE(log().contains("text is not drawn"));
}

TEST_F(Drawing, ACollidersObjectIsSeenFromTheMainCameraInItsTagsColour) {
    auto& camera = runtime.engine().createObject("Main Camera");
    camera.transform().setPosition({0.f, 0.f, -6.f});
    auto& enemy = runtime.engine().createObject("Brute");
    enemy.setTag("Enemy");
    enemy.addComponent<BoxCollider>().size = glm::vec3(2.f);
    runtime.frames(1);
    host->draw();
    const glm::u8vec4 middle = pixelAt({0, 0});
    EXPECT_GT(middle.r, 100) << middle;
    EXPECT_GT(middle.r, 3 * middle.g) << middle;

    // Turned away from it, the camera sees only the background.
    camera.transform().setEulerAngles({0.f, 180.f, 0.f});
    host->draw();
    EXPECT_EQ(pixelAt({0, 0}), background());
}

TEST_F(Drawing, ChangingTextsDoNotPileUpTextures) {
    auto* label = runtime.engine().findByPath("Canvas/Play/Label")->getComponent<Text>();
    for (int frame = 0; frame < 3 * TextureCache::kKeepFrames; ++frame) {
        label->text = "Score " + std::to_string(frame);
        ASSERT_TRUE(host->step(1.f / 60));
    }
    EXPECT_LE(host->renderer().interface().textures().size(), std::size_t(TextureCache::kKeepFrames + 2));
}

class WithoutFont : public WindowTest {
    WindowOptions windowOptions() const override {
        return {.title = "window test", .size = kWindow, .fontFile = "/nowhere/NoSuchFont.ttf"};
    }
};

TEST_F(WithoutFont, AMissingFontIsLoggedOnceAndTheRestIsDrawn) {
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(host->step(1.f / 60));
    host->draw();
    EXPECT_EQ(log().count("The interface font /nowhere/NoSuchFont.ttf could not be opened (Couldn't open "
                          "/nowhere/NoSuchFont.ttf); text is not drawn"),
              1);
    EXPECT_EQ(pixelAt({-200, 100}), glm::u8vec4(255, 0, 0, 255));
}

} // namespace
} // namespace sky
