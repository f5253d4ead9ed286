/*
 * Checks that a toggle and a slider keep the objects that display their state in step with it. The
 * tests call the components directly, with no pointer or layout involved, and then read the check
 * mark's active flag or the image's fill amount.
 */
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(ToggleAndSlider, AToggleShowsItsCheckMarkWhileOnHoweverItIsSet) {
    Engine engine;
    SceneObject& mark = engine.createObject("mark");
    SceneObject& holder = engine.createObject("toggle");
    auto& toggle = holder.addComponent<Toggle>();
    toggle.checkmark = &mark;
    // The quiet setter updates the check mark too.
    toggle.setIsOnQuietly(false);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_TRUE(toggle.press());
    EXPECT_TRUE(mark.activeSelf());
    toggle.setIsOn(false);
    EXPECT_FALSE(mark.activeSelf());
    // The toggle was given this mark earlier and isn't told of its removal.
    engine.destroy(mark);
    engine.tick(0.02f);
    toggle.setIsOn(true); // a check mark removed since is no matter
    EXPECT_TRUE(toggle.isOn());
}

TEST(ToggleAndSlider, ASlidersFillShowsTheValuesShareOfTheRange) {
    Engine engine;
    auto& fill = engine.createObject("fill").addComponent<Image>();
    auto& slider = engine.createObject("slider").addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 120;
    slider.fill = &fill;
    // 30 out of 120 is a quarter.
    slider.setValue(30);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
    // A value beyond the range stops at a full bar instead of 500 / 120.
    slider.setValue(500);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.f);
    slider.maxValue = 0; // an empty range shows full, without dividing by zero
    slider.setValue(0);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.f);
}

} // namespace
} // namespace sky
