/*
 * Checks how SDL events become game input. The first tests cover the translation of key and button
 * codes alone. The WindowEvents tests queue events on SDL's own queue, let the host handle them
 * and then look at the runtime's Input, or at a button and a toggle of the test scene. Nothing
 * takes effect before handleEvents, and presses and releases are checked before the next frame,
 * since they are news of one frame only.
 */
#include "WindowTest.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectSize.h"
#include "platform/ui/Toggle.h"
#include "platform/window/WindowInput.h"

namespace sky {
namespace {

TEST(WindowKeys, KeysAreNamedAsPrintedOnThem) {
    const std::pair<SDL_Keycode, const char*> table[] = {
        {SDLK_ESCAPE, "Escape"},
        {SDLK_w, "W"},
        {SDLK_a, "A"},
        {SDLK_SPACE, "Space"},
        {SDLK_RETURN, "Return"},
        {SDLK_LSHIFT, "Left Shift"},
        {SDLK_RSHIFT, "Right Shift"},
        {SDLK_LCTRL, "Left Ctrl"},
        {SDLK_UP, "Up"},
        {SDLK_LEFT, "Left"},
        {SDLK_1, "1"},
        {SDLK_F1, "F1"},
        {SDLK_TAB, "Tab"},
        {SDLK_BACKSPACE, "Backspace"},
    };
    for (const auto& [key, name] : table)
        EXPECT_EQ(WindowInput::keyName(key), name);
}

TEST(WindowKeys, MouseButtonsAreLeftRightMiddle) {
    EXPECT_EQ(WindowInput::pointerButton(SDL_BUTTON_LEFT), 0);
    // SDL numbers the middle button 2 and the right one 3, so the result is not simply SDL's
    // number less one. Other buttons give -1.
    EXPECT_EQ(WindowInput::pointerButton(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(WindowInput::pointerButton(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(WindowInput::pointerButton(SDL_BUTTON_X1), -1);
}

class WindowEvents : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The base SetUp may have skipped or failed, and then there is no started scene to find
        // the objects in.
        if (IsSkipped() || HasFatalFailure()) return;
        play = runtime.engine().findByName("Play")->getComponent<Button>();
        play->addListener([this] { ++clicks; });
        sound = runtime.engine().findByName("Sound")->getComponent<Toggle>();
    }
    static void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = code;
        push(e);
    }
    // SDL gives finger places as fractions of the window with y downwards: (210, -140) becomes 610
    // / 800 = 0.7625 and 440 / 600 = 0.733. The id is the same in each call, so a down and an up
    // belong to one finger.
    static void finger(Uint32 type, glm::ivec2 point) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = static_cast<float>(kWindow.x / 2 + point.x) / kWindow.x;
        e.tfinger.y = static_cast<float>(kWindow.y / 2 - point.y) / kWindow.y;
        push(e);
    }

    Button* play = nullptr;
    Toggle* sound = nullptr;
    int clicks = 0;
};

TEST_F(WindowEvents, KeysArePressedHeldAndReleasedByName) {
    key(SDL_KEYDOWN, SDLK_LSHIFT);
    // A repeat is what a held key sends, and it must leave the key pressed and held as before.
    key(SDL_KEYDOWN, SDLK_LSHIFT, true);
    ASSERT_TRUE(host->handleEvents());
    const Input& input = runtime->input();
    EXPECT_TRUE(input.keyPressed("Left Shift"));
    EXPECT_TRUE(input.keyHeld("Left Shift"));
    runtime.frames(1);
    key(SDL_KEYUP, SDLK_LSHIFT);
    ASSERT_TRUE(host->handleEvents());
    EXPECT_TRUE(input.keyReleased("Left Shift"));
    EXPECT_FALSE(input.keyHeld("Left Shift"));
}

TEST_F(WindowEvents, AFullScreenAdKeepsKeyPressesFromTheGameButLetsHeldKeysGo) {
    key(SDL_KEYDOWN, SDLK_LSHIFT);
    ASSERT_TRUE(host->handleEvents());
    runtime.frames(1);
    runtime->adSdks().screen().open({}, {});
    key(SDL_KEYDOWN, SDLK_RETURN);
    // Shift went down before the ad opened. If its release were kept back as well, the game would
    // see the key as held long after it was let go.
    key(SDL_KEYUP, SDLK_LSHIFT);
    ASSERT_TRUE(host->handleEvents());
    const Input& input = runtime->input();
    EXPECT_FALSE(input.keyPressed("Return"));
    EXPECT_FALSE(input.keyHeld("Left Shift"));
    EXPECT_TRUE(log().contains("Key 'Return': covered by a full-screen ad"));

    ASSERT_TRUE(runtime->adSdks().screen().closeTop());
    runtime.frames(1);
    // Return was pressed under the ad and not yet released, so it is let go first and then pressed
    // afresh.
    key(SDL_KEYUP, SDLK_RETURN);
    key(SDL_KEYDOWN, SDLK_RETURN);
    ASSERT_TRUE(host->handleEvents());
    EXPECT_TRUE(input.keyPressed("Return")) << "the game has its keys back";
}

TEST_F(WindowEvents, PointerMovesInPixelsFromTheBottomLeftAndTheWheelScrolls) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 500;
    move.motion.y = 100;
    move.motion.xrel = 10;
    move.motion.yrel = -5; // up the screen
    push(move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.f;
    push(wheel);
    ASSERT_TRUE(host->handleEvents());
    const Input& input = runtime->input();
    // SDL counts y from the top, so 100 in a window 600 high is 600 - 100 = 500 from the bottom.
    // The movement of -5 turns into +5 for the same reason.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(500.f, 500.f));
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 10 * Input::kPixelsToAxis);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 5 * Input::kPixelsToAxis);
    EXPECT_FLOAT_EQ(input.axis("Mouse ScrollWheel"), WindowInput::kScrollPerNotch);
}

TEST_F(WindowEvents, AClickOnAButtonsLabelClicksTheButtonOnce) {
    clickAt({200, 100});
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(clicks, 1);
    // Down and up are handled in one call, and no frame has run since, so the release can still be
    // seen.
    EXPECT_TRUE(runtime->input().pointerReleased(0));
}

TEST_F(WindowEvents, ClicksOffTheButtonOrDraggedOffItDoNothing) {
    clickAt({-200, 100}); // the red rectangle
    clickAt({0, 0});      // nothing there
    ASSERT_TRUE(host->handleEvents());
    // Down on the button, up beside it.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Window point (600, 200) is interface point (200, 100), on the button. The release at x = 400
    // is interface point (0, 100), in the empty middle.
    e.button.x = 600;
    e.button.y = 200;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = 400;
    push(e);
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowEvents, AButtonUnderABackdropOrNotInteractableIsNotClickedButOneUnderADecorationIs) {
    auto& decoration = runtime.engine().createObject("Ring");
    // Both this image and the backdrop below cover the whole 800 x 600 window, so blocksPointer is
    // what makes the difference between them.
    decoration.addComponent<RectSize>().sizeDelta = {800.f, 600.f};
    decoration.addComponent<Image>().color = {0.f, 1.f, 0.f, 0.5f};
    clickAt({200, 100});
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(clicks, 1) << "a decoration lets the press through";

    auto& cover = runtime.engine().createObject("Backdrop");
    cover.addComponent<RectSize>().sizeDelta = {800.f, 600.f};
    auto& backdrop = cover.addComponent<Image>();
    backdrop.color = {0.f, 0.f, 0.f, 0.5f};
    backdrop.blocksPointer = true;
    clickAt({200, 100});
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(clicks, 1) << "a backdrop keeps it";
    clicks = 0;

    // With the backdrop out of the way, only the interactable flag can stop the next click.
    cover.setActive(false);
    play->interactable = false;
    clickAt({200, 100});
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowEvents, AFingerMarksTheInputAsTouchAndAKeyOrTheMouseAsNot) {
    const Input& input = runtime->input();
    EXPECT_FALSE(input.lastInputWasTouch());
    finger(SDL_FINGERDOWN, {0, 0});
    ASSERT_TRUE(host->handleEvents());
    EXPECT_TRUE(input.lastInputWasTouch());
    key(SDL_KEYDOWN, SDLK_w);
    ASSERT_TRUE(host->handleEvents());
    EXPECT_FALSE(input.lastInputWasTouch());
    // The finger is lifted before the click, so the mouse is the last input when the mark is
    // checked.
    finger(SDL_FINGERUP, {0, 0});
    clickAt({0, 0});
    ASSERT_TRUE(host->handleEvents());
    EXPECT_FALSE(input.lastInputWasTouch());
}

TEST_F(WindowEvents, AClickOrATapOnAToggleFlipsIt) {
    clickAt({200, -150});
    ASSERT_TRUE(host->handleEvents());
    // One click turns it off, so the toggle starts on in the test scene. The tap below has to turn
    // it on again.
    EXPECT_FALSE(sound->isOn());
    finger(SDL_FINGERDOWN, {210, -140});
    ASSERT_TRUE(host->handleEvents());
    // A finger acts as pointer button 0, held from its down event until its up event.
    EXPECT_TRUE(runtime->input().pointerHeld(0));
    finger(SDL_FINGERUP, {210, -140});
    ASSERT_TRUE(host->handleEvents());
    EXPECT_TRUE(sound->isOn());
    EXPECT_FALSE(runtime->input().pointerHeld(0));
}

} // namespace
} // namespace sky
