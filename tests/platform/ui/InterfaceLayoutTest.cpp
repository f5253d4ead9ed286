/*
 * Checks how widgets' anchors, pivots, sizes and positions become rectangles in screen pixels, and
 * which widget a press lands on. The fixture builds objects under one scaled canvas; a test then
 * calls collect for a screen size and reads the results through find or topmostAt. Those results
 * reflect the scene as it was at the last collect, so each change to a widget or screen is
 * followed by another collect before it is checked. Coordinates start at the screen's centre with
 * y pointing up. Two tests need no collect: one asks the scaler for its scale directly, the other
 * reads alignment names.
 */
#include "platform/ui/InterfaceLayout.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectSize.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"

#include <glm/gtx/io.hpp>
#include <gtest/gtest.h>

namespace sky {
namespace {

/// A canvas scaled for 800 x 480, matched on its height, and helpers to place widgets in it.
class Layout : public ::testing::Test {
  protected:
    // Matching on height alone makes the scale the screen's height over 480, whatever its width,
    // which keeps the expected numbers in the tests simple.
    Layout() {
        auto& scaler = canvas.addComponent<CanvasScaler>();
        scaler.referenceResolution = {800.f, 480.f};
        scaler.matchWidthOrHeight = 1.f;
    }
    // Without a parent the widget goes directly under the canvas, so its anchors are fractions of
    // the whole canvas. The position is the offset of the widget's pivot from its anchors, in
    // canvas units.
    SceneObject& widget(const char* name, glm::vec2 size, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 pivot, glm::vec2 position, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent ? parent : &canvas);
        auto& rect = o.addComponent<RectSize>();
        rect.sizeDelta = size;
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        o.transform().setLocalPosition({position, 0.f});
        return o;
    }
    // A missing rectangle fails the test but doesn't stop it, so an empty static one stands in and
    // the caller's reference stays valid.
    const InterfaceRect& rectOf(const SceneObject& o) {
        const InterfaceRect* rect = layout.find(o);
        EXPECT_NE(rect, nullptr) << o.name();
        static const InterfaceRect none;
        return rect ? *rect : none;
    }

    // The engine has to be declared before the canvas, because members are initialised in order of
    // declaration and the canvas is created from it.
    Engine engine;
    SceneObject& canvas = engine.createObject("Canvas");
    InterfaceLayout layout;
};

TEST_F(Layout, ACornerAnchoredWidgetStaysInItsCornerOnEveryScreen) {
    // The volume button: top right, 16 units in from both edges.
    auto& corner = widget("Volume", {72, 72}, {1, 1}, {1, 1}, {1, 1}, {-16, -16});
    auto& middle = widget("Play", {260, 64}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80});
    struct Case {
        glm::vec2 screen;
        float scale; // pixels per unit: the height over 480
    };
    for (const Case& c : {Case{{800, 480}, 1.f}, Case{{640, 360}, 0.75f}, Case{{1920, 1080}, 2.25f},
                          Case{{1440, 1080}, 2.25f}, Case{{2520, 1080}, 2.25f}}) {
        layout.collect(engine, c.screen);
        const InterfaceRect& v = rectOf(corner);
        // The pivot is the widget's top right corner, 16 in from the edge, and its centre lies
        // half of 72 further in. At 640 x 360 the scale is 0.75, so the centre is at x = 320 - 39
        // = 281 and y = 180 - 39 = 141.
        EXPECT_NEAR(v.centre.x, c.screen.x / 2 - (16 + 36) * c.scale, 1e-3) << c.screen;
        EXPECT_NEAR(v.centre.y, c.screen.y / 2 - (16 + 36) * c.scale, 1e-3) << c.screen;
        EXPECT_NEAR(v.size.x, 72 * c.scale, 1e-3) << c.screen;
        const InterfaceRect& p = rectOf(middle);
        EXPECT_NEAR(p.centre.y, 80 * c.scale, 1e-3) << c.screen;
        EXPECT_NEAR(p.scale, c.scale, 1e-5) << c.screen;
    }
}

TEST_F(Layout, StretchedAnchorsFillTheParentLessTheSizeDelta) {
    // Where the anchors differ, sizeDelta is added to the span between them: 1000 - 40 = 960 wide.
    // Where they coincide it is the size itself: 50 high.
    auto& bar = widget("Bar", {-40, 50}, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10});
    auto& label = widget("Label", {0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, &bar);
    layout.collect(engine, {1000, 480});
    // The canvas is 1000 x 480 units; the bar spans its width but 20 units each side.
    EXPECT_EQ(rectOf(bar).size, glm::vec2(960, 50));
    // The pivot is on the top edge, 10 below the canvas's top at 240, and the centre is half the
    // bar's height below that, at 205.
    EXPECT_EQ(rectOf(bar).centre, glm::vec2(0, 240 - 10 - 25));
    EXPECT_EQ(rectOf(label).size, rectOf(bar).size);
    EXPECT_EQ(rectOf(label).centre, rectOf(bar).centre);
}

TEST_F(Layout, MatchBlendsWidthAndHeightOnALogScale) {
    CanvasScaler scaler;
    scaler.referenceResolution = {800, 480};
    scaler.matchWidthOrHeight = 0.f;
    EXPECT_FLOAT_EQ(scaler.scaleFor({1600, 480}), 2.f);
    scaler.matchWidthOrHeight = 1.f;
    EXPECT_FLOAT_EQ(scaler.scaleFor({1600, 480}), 1.f);
    // The width ratio is 2 and the height ratio 0.5. Their logarithms cancel out, giving a scale
    // of 1, where a plain average would give 1.25.
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_FLOAT_EQ(scaler.scaleFor({1600, 240}), 1.f) << "twice as wide, half as high";
    // A reference width of zero would otherwise mean dividing by zero.
    scaler.referenceResolution = {0, 480};
    EXPECT_FLOAT_EQ(scaler.scaleFor({1600, 240}), 1.f) << "an unusable reference scales nothing";
}

TEST_F(Layout, WithoutARectangleAnImageIsAsLargeAsItsPictureAndChildrenSitAroundTheirParent) {
    auto& icon = widget("Icon", {160, 160}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0});
    // The icon's scale shrinks its descendants' offsets as well as their sizes: the star's -36
    // becomes -18, and the holder's -56 becomes -28.
    icon.transform().setLocalScale(glm::vec3(0.5f));
    auto& stars = engine.createObject("Stars", &icon);
    stars.transform().setLocalPosition({0, -56, 0});
    auto& star = engine.createObject("Star", &stars);
    star.transform().setLocalPosition({-36, 0, 0});
    // The star has no RectSize, so its 32 x 24 picture supplies the size, halved to 16 x 12.
    star.addComponent<Image>().sprite = std::make_shared<Picture>(Picture{"star", 32, 24, {}});
    layout.collect(engine, {800, 480});
    EXPECT_EQ(rectOf(star).size, glm::vec2(16, 12)) << "the picture's size at the icon's scale";
    EXPECT_EQ(rectOf(star).centre, glm::vec2(100 - 18, -28));
    // The holder has no rectangle of its own, yet its position still counts towards the star's.
    EXPECT_EQ(layout.find(stars), nullptr) << "an empty holder shows nothing";
}

TEST_F(Layout, APictureThatKeepsItsProportionsCoversTheScreenOfEveryShape) {
    auto& backdrop = widget("Backdrop", {0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto& image = backdrop.addComponent<Image>();
    image.sprite = std::make_shared<Picture>(Picture{"sky", 320, 180, {}});
    struct Case {
        glm::vec2 screen;
        glm::vec2 covered; // in pixels: the 16:9 picture, cut off on one axis by the screen
    };
    // The larger of the two ratios wins, so that no edge is left bare. For 640 x 480 they are 640
    // / 320 = 2 and 480 / 180 = 2.667, and the picture becomes 853.333 x 480. At 800 x 450 both
    // are 2.5 and nothing is cut off.
    for (const Case& c : {Case{{640, 480}, {853.333f, 480}}, Case{{800, 450}, {800, 450}},
                          Case{{2520, 1080}, {2520, 1417.5f}}, Case{{1080, 2520}, {4480, 2520}}}) {
        // Set again on each pass, since the previous one ended with it off.
        image.keepProportions = true;
        layout.collect(engine, c.screen);
        EXPECT_NEAR(rectOf(backdrop).size.x, c.covered.x, 1e-2) << c.screen;
        EXPECT_NEAR(rectOf(backdrop).size.y, c.covered.y, 1e-2) << c.screen;
        EXPECT_EQ(rectOf(backdrop).centre, glm::vec2(0, 0)) << "grown about its pivot, cut evenly";
        image.keepProportions = false;
        layout.collect(engine, c.screen);
        EXPECT_EQ(rectOf(backdrop).size, c.screen) << "stretched to the screen's shape";
    }
}

TEST_F(Layout, APressLandsOnTheTopmostButtonOrBackdropAndPassesThroughDecorations) {
    auto& button = widget("Button", {100, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    button.addComponent<Button>();
    // The ring reaches 80 from the centre and the button only 50, so a press at x = 70 meets the
    // ring alone.
    auto& ring = widget("Ring", {160, 160}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, &button);
    ring.addComponent<Image>();
    auto& label = widget("Label", {100, 40}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, &button);
    label.addComponent<Text>().text = "Go";
    layout.collect(engine, {800, 480});
    // Stops the test here on null, as the next line reads through the pointer.
    ASSERT_NE(layout.topmostAt({0, 0}), nullptr);
    EXPECT_EQ(layout.topmostAt({0, 0})->object, &button) << "through the ring and the label";
    EXPECT_EQ(layout.topmostAt({70, 0}), nullptr) << "on the ring only";

    label.getComponent<Text>()->blocksPointer = true;
    // Created after the button under the same canvas, the backdrop lies on top of it and of the
    // label inside it.
    auto& backdrop = widget("Backdrop", {400, 400}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    backdrop.addComponent<Image>().blocksPointer = true;
    layout.collect(engine, {800, 480});
    EXPECT_EQ(layout.topmostAt({0, 0})->object, &backdrop);
    // With the backdrop inactive the press reaches the label, which is now a target itself and
    // lies above its parent button.
    backdrop.setActive(false);
    layout.collect(engine, {800, 480});
    EXPECT_EQ(layout.topmostAt({0, 0})->object, &label) << "a text marked as a target takes it";
}

// What lies inside a button that is not interactable is drawn dimmed; the nearest button decides.
TEST_F(Layout, WhatLiesInsideAButtonThatIsNotInteractableIsMarkedForDimming) {
    const glm::vec2 mid{0.5f, 0.5f};
    auto& outer = widget("Outer", {300, 100}, mid, mid, mid, {0, 0});
    auto& outerButton = outer.addComponent<Button>();
    auto& label = widget("Label", {100, 40}, mid, mid, mid, {0, 0}, &outer);
    label.addComponent<Text>().text = "Go";
    // A button within a button: it lies inside the outer one but answers to its own interactable
    // flag, as does its label.
    auto& inner = widget("Inner", {40, 40}, mid, mid, mid, {100, 0}, &outer);
    inner.addComponent<Button>();
    auto& innerLabel = widget("InnerLabel", {40, 40}, mid, mid, mid, {0, 0}, &inner);
    auto& beside = widget("Beside", {40, 40}, mid, mid, mid, {0, 150});
    layout.collect(engine, {800, 480});
    for (const SceneObject* o : {&outer, &label, &inner, &innerLabel, &beside})
        EXPECT_FALSE(rectOf(*o).inDisabledButton) << o->name();

    // Only the outer button changes. The marks are worked out during collect, so it has to run
    // again before they are read.
    outerButton.interactable = false;
    layout.collect(engine, {800, 480});
    EXPECT_TRUE(rectOf(outer).inDisabledButton);
    EXPECT_TRUE(rectOf(label).inDisabledButton);
    EXPECT_FALSE(rectOf(inner).inDisabledButton) << "a pressable button of its own";
    EXPECT_FALSE(rectOf(innerLabel).inDisabledButton);
    EXPECT_FALSE(rectOf(beside).inDisabledButton);
}

TEST(TextAlignmentNames, NamesReadAsTheirPlaces) {
    using H = TextAlignment::Horizontal;
    using V = TextAlignment::Vertical;
    // A name is the vertical word followed by the horizontal one.
    EXPECT_EQ(TextAlignment::named("UpperLeft"), (TextAlignment{H::Left, V::Upper}));
    EXPECT_EQ(TextAlignment::named("MiddleCenter"), (TextAlignment{H::Centre, V::Middle}));
    EXPECT_EQ(TextAlignment::named("LowerRight"), (TextAlignment{H::Right, V::Lower}));
    // The whole name has to match, including case: a missing half, a space, swapped words or extra
    // letters at the end give no alignment rather than a near guess.
    for (const char* wrong : {"", "Upper", "Middle Center", "upperleft", "CenterMiddle", "LowerRightish"})
        EXPECT_EQ(TextAlignment::named(wrong), std::nullopt) << wrong;
}

} // namespace
} // namespace sky
