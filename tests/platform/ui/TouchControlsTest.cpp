/*
 * Checks that the kind of input last noted decides which of two child objects is shown: one
 * appears only after a touch, the other whenever the last input was something else.
 */
#include "platform/ui/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(TouchControlsTest, ThePadShowsAfterATouchAndTheKeyHintsAfterAnythingElse) {
    Engine engine;
    Input input;
    engine.provide(&input);
    SceneObject& controls = engine.createObject("WinControls");
    SceneObject& pad = engine.createObject("TouchPad", &controls);
    SceneObject& hints = engine.createObject("KeyHints", &controls);
    auto& touch = controls.addComponent<TouchControls>();
    touch.touchOnly = &pad;
    touch.keyboardOnly = &hints;
    engine.tick(1.f / 60);
    engine.tick(1.f / 60);
    EXPECT_FALSE(pad.activeSelf()) << "a desktop player sees no pad before any touch";
    EXPECT_TRUE(hints.activeSelf());
    // This goes only to the Input the engine was given, so a tick has to run before the
    // component's two objects can be checked.
    input.noteTouch(true);
    engine.tick(1.f / 60);
    EXPECT_TRUE(pad.activeSelf());
    EXPECT_FALSE(hints.activeSelf());
    input.noteTouch(false);
    engine.tick(1.f / 60);
    EXPECT_FALSE(pad.activeSelf());
}

} // namespace
} // namespace sky
