/*
 * Plays key presses through the standard bindings and reads the virtual buttons and axes that
 * result. A test sets keys on `input`, calls run() to carry them over, checks `virtualInput`, then
 * calls end() before the next frame.
 */
#include "platform/input/KeyBindings.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

/// One frame as the runtime runs it: keys set, bindings applied, the frame read, then cleared.
struct Frame {
    Input input;
    VirtualInput virtualInput;
    KeyBindings keys = KeyBindings::standard();
    void run() { keys.apply(input, virtualInput); }
    // Held keys last past this call, while buttonDown() and buttonUp() report a change only in its
    // own frame.
    void end() {
        input.endFrame();
        virtualInput.endFrame();
    }
};

TEST(KeyBindingsTest, KeysDriveTheVirtualButtonsAndAxes) {
    Frame f;
    f.input.pressKey("W");
    f.input.pressKey("J");
    f.input.pressKey("Left Shift");
    f.run();
    EXPECT_FLOAT_EQ(f.virtualInput.axis("Vertical"), 1.f);
    EXPECT_TRUE(f.virtualInput.buttonDown("Punch"));
    EXPECT_TRUE(f.virtualInput.buttonHeld("Sprint"));
    f.end();

    f.input.pressKey("S"); // both held: they cancel out
    f.input.releaseKey("J");
    f.run();
    EXPECT_FLOAT_EQ(f.virtualInput.axis("Vertical"), 0.f);
    EXPECT_FALSE(f.virtualInput.buttonDown("Punch"));
    EXPECT_TRUE(f.virtualInput.buttonUp("Punch"));
    f.end();

    // S is still held, so the axis moves from 0 to -1.
    f.input.releaseKey("W");
    f.run();
    EXPECT_FLOAT_EQ(f.virtualInput.axis("Vertical"), -1.f);
}

TEST(KeyBindingsTest, UntouchedKeysLeaveTheOnScreenControlsAlone) {
    Frame f;
    f.virtualInput.setAxis("Horizontal", 0.5f); // an on-screen pad
    f.virtualInput.pressButton("Jump");
    f.run();
    f.end();
    // A second frame without keys: bindings that wrote 0 for idle keys would wipe out the pad's
    // 0.5.
    f.run();
    EXPECT_FLOAT_EQ(f.virtualInput.axis("Horizontal"), 0.5f);
    EXPECT_TRUE(f.virtualInput.buttonHeld("Jump"));
}

} // namespace
} // namespace sky
