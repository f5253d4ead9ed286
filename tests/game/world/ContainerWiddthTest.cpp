/*
 * Checks that ContainerWiddth sets its panel's width once, one second of game time after the start
 * step, to the child's width plus 200. The fixture sizes both rectangles, links the child and
 * takes the start step, so the tests begin with the resize pending.
 */
#include "game/world/ContainerWiddth.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectSize.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

constexpr float kFrame = 1.f / 64.f;

class ContainerWiddthTest : public ::testing::Test {
  protected:
    ContainerWiddthTest() {
        rect.sizeDelta = {120.f, 80.f};
        labelRect.sizeDelta = {300.f, 40.f};
        widths.Child = &labelRect;
        engine.tick(kFrame); // the start step
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i)
            engine.tick(kFrame);
    }

    Engine engine;
    SceneObject& panel = engine.createObject("Panel");
    RectSize& rect = panel.addComponent<RectSize>();
    SceneObject& label = engine.createObject("Label", &panel);
    RectSize& labelRect = label.addComponent<RectSize>();
    ContainerWiddth& widths = panel.addComponent<ContainerWiddth>();
};

TEST_F(ContainerWiddthTest, OneSecondAfterStartTheContainerIsItsChildsWidthPlus200Once) {
    // This runs 63 frames, one short of the second. The 64th frame makes the width 300 + 200 = 500
    // and leaves the height at 80.
    run(1.f - kFrame);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(120.f, 80.f));
    run(kFrame);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(500.f, 80.f));

    // A second resize would give 600, so staying at 500 shows that the child is not followed.
    labelRect.sizeDelta.x = 400.f;
    run(5.f);
    EXPECT_EQ(rect.width(), 500.f);
}

TEST_F(ContainerWiddthTest, KeepsItsWidthWhileTheTimeScaleIsZero) {
    engine.time().timeScale = 0.f;
    run(10.f);
    EXPECT_EQ(rect.width(), 120.f);
    engine.time().timeScale = 1.f;
    run(1.f);
    EXPECT_EQ(rect.width(), 500.f);
}

TEST_F(ContainerWiddthTest, HiddenBeforeTheResizeItKeepsItsWidth) {
    // Hiding cancels the pending resize and showing the panel again does not restart it, even with
    // no frame in between.
    panel.setActive(false);
    panel.setActive(true);
    run(3.f);
    EXPECT_EQ(rect.width(), 120.f);
}

TEST_F(ContainerWiddthTest, WithoutAChildItKeepsItsWidth) {
    // The child is cleared after the start step, so the missing reference is met when the resize
    // falls due.
    widths.Child = nullptr;
    run(3.f);
    EXPECT_EQ(rect.width(), 120.f);
}

} // namespace
} // namespace sky
