/*
 * Checks timed routines, which are coroutines owned by a component and resumed by the engine's
 * tick, and operations scheduled by name. A test starts routines on a Waiter, ticks the engine by
 * hand, and reads the order of events from the Waiter's steps. Time advances only through those
 * ticks, so waits can be checked to within a frame. The cases cover game time against real time,
 * resume order, and routines that end through their owner, an exception or a stop call.
 */
#include "EngineTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sky {
namespace {

class Waiter : public Component {
  public:
    std::vector<std::string> steps;

    Routine gameWait() {
        steps.push_back("begin");
        co_await waitSeconds(1.f);
        steps.push_back("game");
    }
    Routine realWait() {
        co_await waitRealSeconds(0.5f);
        steps.push_back("real");
    }
    Routine frames() {
        co_await nextFrame();
        steps.push_back("frame1");
        co_await nextFrame();
        steps.push_back("frame2");
    }
    Routine throws() {
        // Waits first, so that the exception escapes while the engine resumes the routine and not
        // while it is being started.
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
    // The name is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait.
    Routine wakeAfter(float seconds, std::string name) {
        co_await waitSeconds(seconds);
        steps.push_back(name);
    }
    /// Ends its owner's other routines, then starts a new one in the place they leave.
    Routine replacesTheOthers() {
        co_await waitSeconds(0.1f);
        steps.push_back("replacer");
        stopAllRoutines();
        startRoutine(wakeAfter(0.f, "newcomer"));
    }
    Routine stopsItself() {
        co_await nextFrame();
        // The routine is itself among those stopped. It still runs on to its next wait, but is not
        // resumed from there, so the last step is never recorded.
        stopAllRoutines();
        co_await nextFrame();
        steps.push_back("after stop");
    }
};

class Flag : public Waitable {
  public:
    bool done = false;
    bool isDone() const override { return done; }
};

class RoutineTest : public ::testing::Test {
  protected:
    // The log is shared between tests, so lines left by an earlier one could satisfy a contains
    // check here.
    void SetUp() override { log().clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.tick(1.f / 60);
    }
    // Must stay declared before waiter, which refers to a component living in this engine.
    Engine engine;
    Waiter& waiter = engine.createObject("w").addComponent<Waiter>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndGameWaitStallsAtTimeScaleZero) {
    waiter.startRoutine(waiter.gameWait());
    waiter.startRoutine(waiter.realWait());
    EXPECT_EQ(waiter.steps, std::vector<std::string>{"begin"});
    engine.time().timeScale = 0.f;
    // 120 ticks are 2 s of real time, enough for the 0.5 s real wait, while game time stands
    // still.
    frames(120);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"begin", "real"}));
    engine.time().timeScale = 1.f;
    // The 1 s game wait needs about 60 ticks. After 59 it must still be pending, and the two that
    // follow leave one tick to spare for rounding.
    frames(59);
    EXPECT_EQ(waiter.steps.size(), 2u);
    frames(2);
    EXPECT_EQ(waiter.steps.back(), "game");
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
    waiter.startRoutine(waiter.frames());
    EXPECT_TRUE(waiter.steps.empty());
    frames(1);
    EXPECT_EQ(waiter.steps, std::vector<std::string>{"frame1"});
    frames(1);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"frame1", "frame2"}));
}

TEST_F(RoutineTest, OwnerRemovalEndsRoutineWithoutResumingIt) {
    waiter.startRoutine(waiter.gameWait());
    engine.destroy(waiter.object());
    frames(1);
    EXPECT_EQ(engine.routines().count(), 0u);
    // 2 s is well past the 1 s wait, so a routine left behind would have come due here.
    frames(120); // nothing may touch the removed owner
}

TEST_F(RoutineTest, EscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
    waiter.startRoutine(waiter.throws());
    waiter.startRoutine(waiter.frames());
    frames(2);
    EXPECT_TRUE(log().contains("Timed routine ended by an exception: boom"));
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"frame1", "frame2"}));
}

TEST_F(RoutineTest, RoutineMayStopItsOwnersRoutines) {
    waiter.startRoutine(waiter.stopsItself());
    frames(3);
    EXPECT_TRUE(waiter.steps.empty());
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInTheOrderTheyStarted) {
    waiter.startRoutine(waiter.wakeAfter(0.1f, "first, late wake"));
    waiter.startRoutine(waiter.wakeAfter(0.05f, "second, early wake"));
    waiter.startRoutine(waiter.frames());
    // One long tick makes both timed waits due together, so the order seen is that of starting,
    // not that of the wake times 0.05 s and 0.1 s.
    engine.tick(0.2f);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"first, late wake", "second, early wake", "frame1"}));
}

TEST_F(RoutineTest, ARoutineEndedOrStartedDuringAPassIsNotResumedInIt) {
    auto& other = engine.createObject("other").addComponent<Waiter>();
    waiter.startRoutine(waiter.replacesTheOthers());
    waiter.startRoutine(waiter.wakeAfter(0.1f, "ended before its turn"));
    other.startRoutine(other.wakeAfter(0.1f, "other owner"));
    // All three waits of 0.1 s are due in this tick. The replacer goes first and ends the second
    // routine before its turn, while the other Waiter's routine is untouched. The newcomer has a
    // wait of 0 s but is started during the pass, so it has to wait for the next tick.
    engine.tick(0.2f);
    EXPECT_EQ(waiter.steps, std::vector<std::string>{"replacer"});
    EXPECT_EQ(other.steps, std::vector<std::string>{"other owner"});
    engine.tick(1.f / 60);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"replacer", "newcomer"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, WaitsForAnOutsideOperation) {
    Flag flag;
    // The lambda captures nothing and takes references as parameters, which the coroutine frame
    // keeps; waiter and flag both outlive the routine.
    auto wait = [](Waiter& w, Flag& f) -> Routine {
        co_await waitFor(f);
        w.steps.push_back("done");
    };
    waiter.startRoutine(wait(waiter, flag));
    frames(5);
    EXPECT_TRUE(waiter.steps.empty());
    flag.done = true;
    frames(1);
    EXPECT_EQ(waiter.steps, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, ScheduledOperationsRunByNameInGameTimeAndEndWithOwner) {
    std::vector<std::string> calls;
    engine.schedule().setInvoker([&](Component&, std::string_view name) {
        // Returning false tells the scheduler that the name is unknown, which leads to the log
        // line checked below.
        if (name == "Unknown") return false;
        calls.emplace_back(name);
        return true;
    });
    waiter.schedule("PlayMusic", 1.f);
    waiter.scheduleRepeating("Tick", 0.5f, 0.5f);
    waiter.schedule("Unknown", 0.1f);
    engine.time().timeScale = 0.f;
    frames(100);
    EXPECT_TRUE(calls.empty());
    engine.time().timeScale = 1.f;
    // 61 ticks are just over 1 s: Tick comes at 0.5 s, then PlayMusic and the second Tick are both
    // due at about 1 s and run in the order they were scheduled.
    frames(61);
    EXPECT_EQ(calls, (std::vector<std::string>{"Tick", "PlayMusic", "Tick"}));
    EXPECT_TRUE(log().contains("Scheduled operation 'Unknown' not found on 'w'"));
    engine.destroy(waiter.object());
    // Another 2 s would bring about four more Ticks if the repeat outlived its owner.
    frames(120);
    EXPECT_EQ(calls.size(), 3u);
}

} // namespace
} // namespace sky
