/*
 * Checks what the window really shows by drawing a frame offscreen and reading pixels back. The
 * first tests use the interface of the small test scene: rectangles, pictures, buttons and texts.
 * The Models fixture hides that interface and adds a camera, so that its tests can place shapes,
 * lights, colliders and particles in an otherwise empty view. A change made to the scene is
 * followed by a frame of the runtime where the engine has to take it up, and then by a draw,
 * because pixels are read from the last drawing.
 */
#include "WindowTest.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/gtx/component_wise.hpp>
#include <glm/gtx/io.hpp>

namespace sky {
namespace {

using Drawing = WindowTest;

TEST_F(Drawing, RectanglesAreFilledWithTheirColourOverTheBackground) {
    runtime.frames(1);
    host->draw();
    EXPECT_EQ(pixelAt({-200, 100}), glm::u8vec4(255, 0, 0, 255)) << "the red rectangle's centre";
    EXPECT_EQ(pixelAt({-200 + 75, 100 + 35}), glm::u8vec4(255, 0, 0, 255)) << "inside its corner";
    // Samples at 75 and 85 from the centre lie on either side of the right edge, so the width is
    // checked to within 10 pixels.
    EXPECT_EQ(pixelAt({-200 + 85, 100}), background()) << "just right of it";
    EXPECT_EQ(pixelAt({0, 0}), background()) << "the empty middle";
}

TEST_F(Drawing, AFillAmountShowsTheLeftPartOnly) {
    runtime.frames(1);
    host->draw();
    // The bar is 200 wide from x = -300, half filled.
    EXPECT_EQ(pixelAt({-290, -150}), glm::u8vec4(0, 255, 0, 255));
    // Half of 200 puts the end of the filled part at x = -300 + 100 = -200, and the samples at
    // -210 and -190 lie on either side of it.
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

    // The tint multiplies each channel, so white (1, 1, 1) becomes (1, 0, 0). No frame runs in
    // between: the draw itself reads the image's current colour.
    image->color = {1.f, 0.f, 0.f, 1.f};
    host->draw();
    EXPECT_EQ(pixelAt({-40, -270}), glm::u8vec4(255, 0, 0, 255)) << "white tinted red";
}

// A picture whose pixels could not be decoded stands in as mid grey under its tint, so a white
// tint (and the white label on it) does not turn it into a blank white bar.
TEST_F(Drawing, APictureThatCouldNotBeDecodedIsMidGreyUnderItsTint) {
    auto picture = std::make_shared<Picture>(Picture{"damaged", 2, 2, {}});
    auto* image = runtime.engine().findByName("Picture")->getComponent<Image>();
    image->sprite = picture;
    const std::pair<glm::vec4, glm::ivec3> cases[] = {
        {{1.f, 1.f, 1.f, 1.f}, {128, 128, 128}},
        {{1.f, 0.f, 0.f, 1.f}, {128, 0, 0}},
    };
    for (const auto& [tint, drawn] : cases) {
        image->color = tint;
        runtime.frames(1);
        host->draw();
        // Signed integers are needed here, since a difference of unsigned bytes could not be
        // negative. Alpha is dropped by the conversion.
        const glm::ivec3 pixel(pixelAt({0, -250}));
        EXPECT_LE(glm::compMax(glm::abs(pixel - drawn)), 1) << pixel;
    }
}

// A button that is not interactable, and its label, are dimmed: its colour and the label's contrast
// with it both fall.
TEST_F(Drawing, AButtonThatIsNotInteractableIsDrawnDimmed) {
    auto* button = runtime.engine().findByName("Play")->getComponent<Button>();
    // Runs a frame and draws, then returns the button's plain colour, taken beside the label, and
    // the largest difference of one channel from it within the label's area. The second call must
    // come after the change to the button, as each call describes only the moment it is made.
    const auto look = [this] {
        runtime.frames(1);
        host->draw();
        const glm::ivec3 face(pixelAt({200 - 75, 100 + 25}));
        int contrast = 0;
        for (int x = 200 - 40; x <= 200 + 40; x += 2)
            for (int y = 100 - 14; y <= 100 + 14; y += 2)
                contrast = std::max(contrast, glm::compMax(glm::abs(glm::ivec3(pixelAt({x, y})) - face)));
        return std::pair{face, contrast};
    };
    const auto [face, contrast] = look();
    button->interactable = false;
    const auto [dimmedFace, dimmedContrast] = look();
    // 0.9 times 0.6, half over the background.
    const glm::ivec3 expected = glm::round(0.5f * glm::vec3(0.54f * 255.f) + 0.5f * glm::vec3(background()));
    EXPECT_LE(glm::compMax(glm::abs(dimmedFace - expected)), 1) << dimmedFace << " from " << face;
    EXPECT_LT(dimmedContrast, contrast * 3 / 4) << "the label";
    EXPECT_GT(dimmedContrast, 20) << "yet still readable";
}

TEST_F(Drawing, TextsAreDrawnCentredOnTheirPlace) {
    runtime.frames(1);
    host->draw();
    // Taken to the lower left or upper right of no letter: a point on the face beside the label,
    // so that the count below finds the label's pixels and not the face.
    const glm::u8vec4 buttonGrey = pixelAt({200 - 75, 100 + 25});
    EXPECT_GT(pixelsUnlike({200, 100}, {40, 14}, buttonGrey), 20) << "the label on the button";
    EXPECT_GT(pixelsUnlike({0, 220}, {90, 16}, background()), 20) << "the title, which has no rectangle";
    // This band covers y from 160 to 180, clear of the title's own 204 to 236, so a title placed
    // too low would show up in it.
    EXPECT_EQ(pixelsUnlike({0, 170}, {90, 10}, background()), 0) << "below the title";
    EXPECT_FALSE(log().contains("text is not drawn"));
}

/// A main camera at the origin looking along +z, and models placed in front of it.
class Models : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so without
        // this check the lines below would go on with a runtime or window that may never have
        // started.
        if (IsSkipped() || HasFatalFailure()) return;
        // The test scene's interface would cover the middle of the view.
        runtime.engine().findByName("Canvas")->setActive(false);
        camera = &runtime.engine().createObject("Main Camera");
    }
    // Each call makes its own material, so changing one model's look leaves the others alone.
    // Models are unlit unless asked otherwise, which lets tests compare exact colours without
    // placing a light.
    SceneObject& model(MeshShape shape, glm::vec4 colour, glm::vec3 at, bool lit = false) {
        auto material = std::make_shared<Material>();
        material->color = colour;
        material->lit = lit;
        SceneObject& o = runtime.engine().createObject("Model");
        o.transform().setPosition(at);
        auto& renderer = o.addComponent<MeshRenderer>();
        renderer.mesh = shape;
        renderer.material = material;
        return o;
    }
    // Runs a frame before drawing, so a test may move the camera or a model and call this at once.
    // The drawing stays current for further pixelAt calls.
    glm::u8vec4 middle() {
        runtime->frame(1.f / 60);
        host->draw();
        return pixelAt({0, 0});
    }
    /// How many pixels near the middle (every other one of 21 x 21) are pure red.
    int redNearMiddle() {
        runtime->frame(1.f / 60);
        host->draw();
        // From -10 to 10 in steps of 2 there are 11 samples each way, 11 * 11 = 121 in all, and
        // those that are not red are taken off.
        return 121 - pixelsUnlike({0, 0}, {10, 10}, {255, 0, 0, 255});
    }

    SceneObject* camera = nullptr;
};

TEST_F(Models, EveryShapeShowsItsOutsideFromEverySideAndNothingFromInside) {
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder,
                            MeshShape::Cone, MeshShape::Wedge}) {
        SceneObject& o = model(shape, {1, 0, 0, 1}, {0, 0, 0});
        // The last view is moved by 0.01 in z because looking exactly along the vertical leaves
        // open which way the picture is turned.
        for (const glm::vec3 from :
             {glm::vec3(0, 0, -4), glm::vec3(0, 0, 4), glm::vec3(4, 0, 0), glm::vec3(0, 4, 0.01f)}) {
            camera->transform().setPosition(from);
            camera->transform().lookAt({0, 0, 0});
            EXPECT_GT(redNearMiddle(), 40) << static_cast<int>(shape) << " seen from " << from;
        }
        // Only faces turned toward the camera are drawn, so from inside the shape is not seen.
        camera->transform().setPosition({0, -0.2f, 0.1f});
        EXPECT_EQ(redNearMiddle(), 0) << static_cast<int>(shape) << " seen from inside";
        // The shapes all stand at the origin, so one left behind would be counted as part of the
        // next.
        runtime.engine().destroy(o);
    }
    model(MeshShape::Plane, {1, 0, 0, 1}, {0, 0, 0});
    camera->transform().setPosition({0, 3, 0.01f});
    camera->transform().lookAt({0, 0, 0});
    // All 121 samples must be red, as the plane fills the whole middle of the view from this
    // height.
    EXPECT_EQ(redNearMiddle(), 121) << "a plane from above";
    camera->transform().setPosition({0, -3, 0.01f});
    camera->transform().lookAt({0, 0, 0});
    EXPECT_EQ(redNearMiddle(), 0) << "and nothing from below";
}

TEST_F(Models, ALitFaceIsAsBrightAsItFacesTheLightAndAnUnlitOneKeepsItsColour) {
    auto& sun = runtime.engine().createObject("Sun");
    auto& light = sun.addComponent<Light>();
    light.color = {1, 1, 1};
    light.ambient = 0.2f;
    camera->transform().setPosition({0, 0, -4});
    SceneObject& box = model(MeshShape::Box, {0, 1, 0, 1}, {0, 0, 0}, true);
    // Shining along +z from behind the camera, straight onto the box's near face.
    EXPECT_EQ(middle(), glm::u8vec4(0, 255, 0, 255));
    for (const glm::vec3 away : {glm::vec3(0, 180, 0), glm::vec3(90, 0, 0)}) {
        sun.transform().setEulerAngles(away); // toward the camera, or straight down
        // Light from behind the face or along it adds nothing, which leaves 0.2 * 255 = 51. The
        // tolerance of 2 allows for rounding.
        EXPECT_NEAR(middle().g, 0.2 * 255, 2) << "the near face turned away gets only the ambient";
    }
    // The sun still shines straight down, so a lit box would show a blue of only about 51 here.
    box.getComponent<MeshRenderer>()->material =
        std::make_shared<Material>(Material{"", {0, 0, 1, 1}, {}, false, false});
    EXPECT_EQ(middle(), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(Models, ABackgroundIsDrawnFirstAndHidesNothing) {
    camera->transform().setPosition({0, 0, -4});
    SceneObject& wall = model(MeshShape::Plane, {0, 1, 0, 1}, {0, 0, -2}); // between the camera and the box
    wall.transform().setEulerAngles({-90, 0, 0});                          // facing the camera
    wall.transform().setLocalScale(glm::vec3(4.f));
    model(MeshShape::Box, {1, 0, 0, 1}, {0, 0, 2});
    EXPECT_EQ(middle(), glm::u8vec4(0, 255, 0, 255)) << "an ordinary plane hides the box";
    // A changed copy is put in place of the old material, so the plane's position and colour stay
    // as they were and only the flag differs. The local name hides the fixture's background() for
    // the rest of this test.
    auto background = std::make_shared<Material>(*wall.getComponent<MeshRenderer>()->material);
    background->background = true;
    wall.getComponent<MeshRenderer>()->material = background;
    EXPECT_EQ(middle(), glm::u8vec4(255, 0, 0, 255)) << "a background hides nothing";
    // This point is beside the box but still within the enlarged plane, so the green proves that
    // the background is drawn and not just left out.
    EXPECT_EQ(pixelAt({150, 0}), glm::u8vec4(0, 255, 0, 255)) << "and shows where nothing is in front";
}

TEST_F(Models, OutOfViewModelsAreSkippedAndTheSkyIsTheCamerasColour) {
    camera->addComponent<Camera>().backgroundColor = {0.2f, 0.4f, 0.8f, 1.f};
    model(MeshShape::Box, {1, 1, 1, 1}, {0, 0, 5});
    model(MeshShape::Sphere, {1, 1, 1, 1}, {0, 0, -5}); // behind the camera
    model(MeshShape::Box, {1, 1, 1, 1}, {40, 0, 5});    // far off to the side
    EXPECT_EQ(middle(), glm::u8vec4(255, 255, 255, 255));
    // The counts belong to the drawing made by middle() just above: the box in front is drawn, and
    // the sphere behind and the box at the side are culled.
    EXPECT_EQ(host->renderer().scene().meshesDrawn(), 1);
    EXPECT_EQ(host->renderer().scene().meshesCulled(), 2);
    // The corner is clear of the white box and shows the sky: 0.2, 0.4 and 0.8 times 255 are 51,
    // 102 and 204.
    EXPECT_EQ(pixelAt({390, 290}), glm::u8vec4(51, 102, 204, 255));
}

TEST_F(Models, CollidersAreDrawnOnlyInTheDebugViewAsWireFramesInTheirTagsColour) {
    camera->transform().setPosition({0, 0, -6});
    auto& enemy = runtime.engine().createObject("Brute");
    enemy.setTag("Enemy");
    enemy.addComponent<BoxCollider>().size = glm::vec3(2.f);
    runtime.frames(1);
    host->draw();
    // The object has a collider but no renderer, so nothing may show until the debug view is
    // switched on.
    EXPECT_EQ(pixelsUnlike({0, 0}, {120, 120}, background()), 0);
    host->renderer().showColliders = true;
    host->draw();
    // The box's outline: its edges are red lines, its faces stay clear off their diagonals.
    EXPECT_GT(pixelsUnlike({0, 0}, {120, 120}, background()), 20);
    EXPECT_EQ(pixelAt({40, 5}), background());
    int red = 0;
    for (int x = -120; x <= 120; ++x) {
        const glm::u8vec4 p = pixelAt({x, 0});
        // The limits are loose because a thin line's pixels may be mixed with the background.
        red += p.r > 150 && p.g < 100;
    }
    EXPECT_GE(red, 2) << "the left and right edges cross the middle row";
}

TEST_F(Models, ParticlesShowAsDotsAlongTheirFlight) {
    camera->transform().setPosition({0, 0, -4});
    auto& jet = runtime.engine().createObject("Jet");
    jet.transform().setPosition({0, -1, 0});
    jet.transform().setEulerAngles({-90, 0, 0}); // emitting up, across the middle of the view
    auto& sparks = jet.addComponent<ParticleSystem>();
    sparks.emissionRate = 60.f;
    sparks.lifetime = 1.f;
    sparks.startSpeed = 2.f;
    sparks.startSize = 0.3f;
    sparks.startColor = {1.f, 0.5f, 0.f, 1.f};
    // Half a second at 60 a second gives about 30 particles. With a lifetime of 1 second none has
    // expired, and at 2 units a second the oldest have climbed about 1 unit, from y = -1 to the
    // middle.
    for (int frame = 0; frame < 30; ++frame)
        runtime->frame(1.f / 60);
    host->draw();
    EXPECT_GT(pixelsUnlike({0, 0}, {30, 100}, background()), 30);
    EXPECT_EQ(pixelsUnlike({200, 0}, {30, 100}, background()), 0) << "nothing off to the side";
}

TEST_F(Drawing, ChangingTextsDoNotPileUpTextures) {
    auto* label = runtime.engine().findByPath("Canvas/Play/Label")->getComponent<Text>();
    // Each frame shows a text not seen before. Without letting old textures go, the cache would
    // end with at least 3 * kKeepFrames of them, well over the bound checked below.
    for (int frame = 0; frame < 3 * TextureCache::kKeepFrames; ++frame) {
        label->text = "Score " + std::to_string(frame);
        ASSERT_TRUE(host->step(1.f / 60));
    }
    EXPECT_LE(host->renderer().textures().size(), std::size_t(TextureCache::kKeepFrames + 2));
}

// The base SetUp asks for the options through this virtual function when it makes the host, so
// overriding it is enough to open the window with a font path that does not exist.
class WithoutFont : public WindowTest {
    WindowOptions windowOptions() const override {
        return {.title = "window test", .size = kWindow, .fontFile = "/nowhere/NoSuchFont.ttf"};
    }
};

TEST_F(WithoutFont, AMissingFontIsLoggedOnceAndTheRestIsDrawn) {
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(host->step(1.f / 60));
    host->draw();
    // Three steps and one more drawing each meet the scene's texts, yet the message must appear
    // exactly once.
    EXPECT_EQ(log().count("The interface font /nowhere/NoSuchFont.ttf could not be opened (Couldn't open "
                          "/nowhere/NoSuchFont.ttf); text is not drawn"),
              1);
    EXPECT_EQ(pixelAt({-200, 100}), glm::u8vec4(255, 0, 0, 255));
}

} // namespace
} // namespace sky
