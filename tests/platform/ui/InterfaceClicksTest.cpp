/*
 * Sends presses, drags and releases at chosen positions and checks which widgets respond. Each
 * test places its widgets in a fresh engine, then passes that engine, the screen size and a
 * position to press, move and release. The pointer object carries the pressed widget from one call
 * to the next, so the order of calls matters. Positions are measured from the screen's centre, as
 * the widgets' own are.
 */
#include "platform/ui/InterfaceClicks.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectSize.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

constexpr glm::vec2 kScreen{800, 480};

class Pointer : public ::testing::Test {
  protected:
    template <class Widget> Widget& widget(const char* name, glm::vec2 centre, glm::vec2 size) {
        SceneObject& o = engine.createObject(name);
        o.addComponent<RectSize>().sizeDelta = size;
        o.transform().setLocalPosition({centre, 0.f});
        return o.addComponent<Widget>();
    }
    bool tap(glm::vec2 at, glm::vec2 releasedAt) {
        pointer.press(engine, kScreen, at);
        return pointer.release(engine, kScreen, releasedAt);
    }
    bool tap(glm::vec2 at) { return tap(at, at); }

    Engine engine;
    InterfaceClicks pointer;
};

TEST_F(Pointer, APressAndReleaseOnOneButtonClicksItOnce) {
    // The button reaches 100 to each side of the origin and 30 up and down, so {90, 20} is on it
    // while {150, 0} and {0, 100} are not.
    auto& play = widget<Button>("Play", {0, 0}, {200, 60});
    int clicks = 0;
    play.addListener([&clicks] { ++clicks; });
    EXPECT_TRUE(tap({90, 20}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tap({0, 0}, {150, 0})) << "released off the button";
    EXPECT_FALSE(tap({0, 100})) << "beside it";
    play.interactable = false;
    EXPECT_FALSE(tap({0, 0})) << "not interactable";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointer.lastPressed(), &play.object()) << "it still took the press";
}

TEST_F(Pointer, AToggleFlipsAndASliderFollowsThePointerUntilReleased) {
    auto& sound = widget<Toggle>("Sound", {-200, 0}, {60, 60});
    EXPECT_TRUE(tap({-200, 0}));
    EXPECT_FALSE(sound.isOn());

    auto& volume = widget<Slider>("Volume", {100, 0}, {200, 20});
    volume.minValue = 0.f;
    volume.maxValue = 10.f;
    // The slider is 200 wide around x = 100, so it runs from 0 to 200, and 50 gives 2.5 out of 10.
    pointer.press(engine, kScreen, {50, 0}); // a quarter of the way along
    EXPECT_FLOAT_EQ(volume.value(), 2.5f);
    pointer.move(engine, kScreen, {500, 300}); // far past its end, off the slider
    EXPECT_FLOAT_EQ(volume.value(), 10.f);
    // A slider's release counts even when the pointer has left it, unlike a button's.
    EXPECT_TRUE(pointer.release(engine, kScreen, {500, 300}));
    pointer.move(engine, kScreen, {0, 0});
    EXPECT_FLOAT_EQ(volume.value(), 10.f) << "released, the handle stays";
}

TEST_F(Pointer, AButtonRemovedBetweenPressAndReleaseIsNotClicked) {
    auto& play = widget<Button>("Play", {0, 0}, {200, 60});
    int clicks = 0;
    play.addListener([&clicks] { ++clicks; });
    pointer.press(engine, kScreen, {0, 0});
    // A frame passes between press and release, so the release has to cope with a pressed object
    // that is gone.
    engine.destroy(play.object());
    engine.tick(1.f / 60);
    EXPECT_FALSE(pointer.release(engine, kScreen, {0, 0}));
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace sky
