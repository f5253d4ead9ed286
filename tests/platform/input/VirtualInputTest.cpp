/*
 * Shows that a button or axis handle and the name it came from read one shared state, whichever of
 * them was looked up first. Values are written by name and read back both ways, with endFrame()
 * separating the frame of a press from those after it.
 */
#include "platform/input/VirtualInput.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(VirtualInput, HandlesFoundBeforeTheirNamesAreUsedFollowThemFromThenOn) {
    VirtualInput input;
    // Both handles are taken before anything is written under their names, so the later writes by
    // name must reach state the handles already refer to.
    const VirtualInput::Button punch = input.buttonHandle("Punch");
    const VirtualInput::Axis horizontal = input.axisHandle("Horizontal");
    EXPECT_FALSE(input.buttonHeld(punch) || input.buttonDown(punch) || input.buttonUp(punch));
    EXPECT_EQ(input.axis(horizontal), 0.f);

    input.pressButton("Punch");
    input.setAxis("Horizontal", -1.f);
    EXPECT_TRUE(input.buttonHeld(punch) && input.buttonDown(punch));
    EXPECT_EQ(input.axis(horizontal), -1.f);
    input.endFrame();
    EXPECT_TRUE(input.buttonHeld(punch));
    EXPECT_FALSE(input.buttonDown(punch));

    input.releaseButton("Punch");
    EXPECT_TRUE(input.buttonUp(punch) && !input.buttonHeld(punch));
    // A second handle to the same name sees the same button.
    EXPECT_TRUE(input.buttonUp(input.buttonHandle("Punch")));
    EXPECT_TRUE(input.buttonUp("Punch"));
}

TEST(VirtualInput, FindingANameChangesNothingItsNameReads) {
    VirtualInput input;
    (void)input.buttonHandle("Kick");
    (void)input.axisHandle("Vertical");
    EXPECT_FALSE(input.buttonHeld("Kick"));
    EXPECT_EQ(input.axis("Vertical"), 0.f);
    // Releasing a button never pressed raises no "up".
    input.releaseButton("Kick");
    EXPECT_FALSE(input.buttonUp("Kick"));
    // Default-constructed handles were found under no name; reading one gives not held and 0.
    EXPECT_FALSE(input.buttonHeld(VirtualInput::Button{}));
    EXPECT_EQ(input.axis(VirtualInput::Axis{}), 0.f);
}

} // namespace
} // namespace sky
