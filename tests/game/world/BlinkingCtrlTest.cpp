/*
 * Checks the timing of the animator flag "Blinking" that BlinkingCtrl switches on and off: its
 * pauses, the length of a blink, and what time scale zero, hiding and disabling do to it. The
 * fixture builds a bare engine with one badge and takes the start step in its constructor. Tests
 * then tick fixed frames and compare the flag before and after each tick. Seeded random numbers
 * make the pauses repeatable.
 */
#include "game/world/BlinkingCtrl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace sky {
namespace {

// A power of two, so that game time adds up exactly and every wait ends on a frame.
constexpr float kFrame = 1.f / 64.f;

class BlinkingCtrlTest : public ::testing::Test {
  protected:
    // The members declared below are built before this body runs, so the first tick already finds
    // the badge with both components. The seed comes before that tick, so nothing is drawn from an
    // unseeded generator.
    BlinkingCtrlTest() {
        engine.random().seed(7);
        engine.tick(kFrame); // the start step
        startedAt = engine.time().gameTime;
    }

    struct Change {
        double at;
        bool on;
    };
    /// The moments "Blinking" changed during the next seconds of real time.
    std::vector<Change> run(float seconds) {
        // The length counts ticks, so 10 s are 640 frames at any time scale, while the changes
        // carry game time.
        std::vector<Change> changes;
        bool was = animator.getBool("Blinking");
        for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) {
            engine.tick(kFrame);
            const bool now = animator.getBool("Blinking");
            if (now != was) changes.push_back({engine.time().gameTime, now});
            was = now;
        }
        return changes;
    }
    // Needs a running time scale and a component that still blinks, or the loop would not end.
    void runUntilBlinking() {
        while (!animator.getBool("Blinking"))
            engine.tick(kFrame);
    }

    Engine engine;
    SceneObject& badge = engine.createObject("Badge");
    Animator& animator = badge.addComponent<Animator>();
    BlinkingCtrl& blinking = badge.addComponent<BlinkingCtrl>();
    double startedAt = 0.0;
};

TEST_F(BlinkingCtrlTest, PausesAreWholeSecondsFromFromBelowToAndEachBlinkLastsHalfASecond) {
    struct Case {
        int from, to;
        std::set<double> pauses;
    };
    // The upper bound is left out: 2 to 5 gives 2, 3 or 4 s. Equal bounds still give a pause of
    // that length.
    const Case cases[] = {{2, 5, {2.0, 3.0, 4.0}}, {3, 4, {3.0}}, {3, 3, {3.0}}};
    for (const auto& [from, to, expected] : cases) {
        // A new engine for each case, hiding the fixture's, lets the bounds be set before the
        // start step.
        Engine engine;
        engine.random().seed(11);
        SceneObject& badge = engine.createObject("Badge");
        Animator& animator = badge.addComponent<Animator>();
        auto& blinking = badge.addComponent<BlinkingCtrl>();
        blinking.from = from;
        blinking.to = to;

        std::set<double> pauses;
        double last = 0.0;
        bool was = false;
        // 300 s hold at least 66 rounds of a pause of up to 4 s and a blink of 0.5 s, enough for
        // each possible pause to turn up.
        for (int i = 0; i < 300 * 64; ++i) {
            engine.tick(kFrame);
            // The first tick is the start step, so the first pause is measured from its end.
            if (i == 0) last = engine.time().gameTime;
            const bool now = animator.getBool("Blinking");
            if (now && !was) pauses.insert(engine.time().gameTime - last);
            if (!now && was) {
                EXPECT_EQ(engine.time().gameTime - last, 0.5) << from << ".." << to;
            }
            if (now != was) last = engine.time().gameTime;
            was = now;
        }
        EXPECT_EQ(pauses, expected) << from << ".." << to;
    }
}

TEST_F(BlinkingCtrlTest, StartsWithAPauseNotABlink) {
    const auto changes = run(10.f);
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes.front().on);
    EXPECT_GE(changes.front().at - startedAt, 2.0);
}

TEST_F(BlinkingCtrlTest, NothingStartsOrEndsAtTimeScaleZero) {
    engine.time().timeScale = 0.f;
    EXPECT_TRUE(run(30.f).empty());

    engine.time().timeScale = 1.f;
    runUntilBlinking();
    engine.time().timeScale = 0.f;
    EXPECT_TRUE(run(30.f).empty());
    EXPECT_TRUE(animator.getBool("Blinking"));

    engine.time().timeScale = 1.f;
    // Half a second is 32 frames, just the length of a blink. The pause after it is longer, so the
    // end of the blink is the one change.
    const auto changes = run(0.5f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes.front().on);
}

TEST_F(BlinkingCtrlTest, HidingTheElementEndsTheBlinkingForGood) {
    runUntilBlinking();
    badge.setActive(false);
    // Read without a tick in between: hiding must clear the flag within the call itself.
    EXPECT_FALSE(animator.getBool("Blinking"));
    badge.setActive(true);
    EXPECT_TRUE(run(30.f).empty());
}

TEST_F(BlinkingCtrlTest, SwitchingOffOnlyTheComponentKeepsItBlinking) {
    blinking.setEnabled(false);
    EXPECT_FALSE(run(10.f).empty());
}

} // namespace
} // namespace sky
