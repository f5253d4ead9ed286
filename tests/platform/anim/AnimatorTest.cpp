/*
 * Checks the animator's parameters, triggers, states and events, and the pose component that
 * follows its state. The fixture joins an engine, a registry and a hero with one animator;
 * listeners added to objects write each call they receive into one shared list. Events travel from
 * the animator through the registry, which finds the operation of that name on each component.
 * Time moves only when a test ticks the engine.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/StatePose.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

/// Writes down which of its wired operations the animation events reached.
class EventListener : public Component {
  public:
    // Must be set before an event arrives, since the operations write through it unchecked;
    // listenerOn does so.
    std::vector<std::string>* heard = nullptr;
    void RightPunch() { heard->push_back(object().name() + ".RightPunch"); }
    void Kick() { heard->push_back(object().name() + ".Kick"); }
    // The names given here are what events are matched against. A method left out of this list
    // cannot be reached by an event.
    static void describe(ComponentDescription<EventListener>& d) {
        d.operation("RightPunch", &EventListener::RightPunch).operation("Kick", &EventListener::Kick);
    }
};

// A second type with only one of the two operations, which shows that an event passes over
// components lacking its name.
class OtherListener : public Component {
  public:
    std::vector<std::string>* heard = nullptr;
    void Kick() { heard->push_back("other.Kick"); }
    static void describe(ComponentDescription<OtherListener>& d) {
        d.operation("Kick", &OtherListener::Kick);
    }
};

class AnimatorTest : public ::testing::Test {
  protected:
    // The members below are built before this body runs, so the animator already exists when the
    // registry is provided. It therefore cannot pick the registry up at its own creation.
    AnimatorTest() {
        registerAnimComponents(registry);
        registry.add<EventListener>("EventListener");
        registry.add<OtherListener>("OtherListener");
        engine.provide(&registry);
    }

    template <class T> T& listenerOn(SceneObject& o) {
        auto& listener = o.addComponent<T>();
        listener.heard = &heard;
        return listener;
    }

    // Declared before the hero and the animator, which are created from it in declaration order.
    Engine engine;
    ComponentRegistry registry;
    SceneObject& hero = engine.createObject("hero");
    Animator& animator = hero.addComponent<Animator>();
    std::vector<std::string> heard;
};

TEST_F(AnimatorTest, ParametersReadWhatWasSetAndDefaultToZeroAndFalse) {
    EXPECT_EQ(animator.getFloat("InputMagnitude"), 0.f);
    EXPECT_FALSE(animator.getBool("Blinking"));

    animator.setFloat("InputMagnitude", 0.75f);
    animator.setBool("Blinking", true);
    animator.setFloat("InputMagnitude", 0.25f);
    EXPECT_EQ(animator.getFloat("InputMagnitude"), 0.25f);
    EXPECT_TRUE(animator.getBool("Blinking"));
    // Each kind of parameter has its own names.
    EXPECT_FALSE(animator.getBool("InputMagnitude"));

    animator.setBool("Blinking", false);
    EXPECT_FALSE(animator.getBool("Blinking"));
}

TEST_F(AnimatorTest, TheChangeCountMovesWithEachNewValueAndEachStatePlayedOnly) {
    std::uint64_t before = animator.changes();
    // Compares with the last count seen and then moves it forward, so each call reports only on
    // what happened since the one before.
    const auto changed = [&] {
        const bool moved = animator.changes() != before;
        before = animator.changes();
        return moved;
    };
    animator.setFloat("InputMagnitude", 0.5f);
    EXPECT_TRUE(changed()) << "a new float";
    animator.setFloat("InputMagnitude", 0.5f);
    EXPECT_FALSE(changed()) << "the same float again";
    animator.setBool("Riding", true);
    EXPECT_TRUE(changed()) << "a new bool";
    animator.setBool("Riding", true);
    EXPECT_FALSE(changed()) << "the same bool again";
    animator.setBool("Riding", false);
    EXPECT_TRUE(changed()) << "the bool back";
    animator.play("Kick");
    EXPECT_TRUE(changed()) << "a state";
    animator.play("Kick");
    // Playing the current state again counts as a change, unlike setting a parameter to the value
    // it already has, because it restarts the state.
    EXPECT_TRUE(changed()) << "the same state from its beginning";
    engine.tick(0.1f);
    animator.setTrigger("Unknown");
    EXPECT_FALSE(changed()) << "time and triggers without a transition";
}

TEST_F(AnimatorTest, AParameterFoundBeforeItIsSetStaysNeverSetAndFollowsItsName) {
    // Looking a parameter up before it has a value must give a handle that keeps working, not an
    // empty one.
    const Animator::FloatParameter magnitude = animator.floatParameter("InputMagnitude");
    const Animator::BoolParameter riding = animator.boolParameter("Riding");
    EXPECT_EQ(animator.getFloat(magnitude), 0.f);
    EXPECT_FALSE(animator.getBool(riding));

    // Finding a name is no change; its first value is one, even the value it reads as.
    std::uint64_t before = animator.changes();
    animator.setFloat(magnitude, 0.f);
    EXPECT_NE(animator.changes(), before);
    before = animator.changes();
    animator.setBool("Riding", false);
    EXPECT_NE(animator.changes(), before) << "a never-set bool, set by name after its handle was found";
    before = animator.changes();
    // By now the bool has been set to false by name, so the same value through the handle is a
    // repeat and leaves the count alone.
    animator.setBool(riding, false);
    EXPECT_EQ(animator.changes(), before);

    // The name and the handle are one parameter, both ways.
    animator.setFloat("InputMagnitude", 0.5f);
    EXPECT_EQ(animator.getFloat(magnitude), 0.5f);
    animator.setBool(riding, true);
    EXPECT_TRUE(animator.getBool("Riding"));
    // A second lookup has to lead to the same parameter, not to a fresh one reading zero.
    EXPECT_EQ(animator.getFloat(animator.floatParameter("InputMagnitude")), 0.5f);
    EXPECT_FALSE(animator.getBool("InputMagnitude")) << "each kind of parameter still has its own names";

    // An empty handle reads as never set and changes nothing.
    before = animator.changes();
    animator.setFloat(Animator::FloatParameter{}, 1.f);
    EXPECT_EQ(animator.getFloat(Animator::FloatParameter{}), 0.f);
    EXPECT_FALSE(animator.getBool(Animator::BoolParameter{}));
    EXPECT_EQ(animator.changes(), before);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOnceOrReset) {
    EXPECT_FALSE(animator.consumeTrigger("Attack"));
    animator.setTrigger("Attack");
    // Setting a trigger twice does not queue it twice: below, the first consume succeeds and the
    // second fails. The tick in between shows that time does not clear it.
    animator.setTrigger("Attack");
    engine.tick(0.1f);
    EXPECT_TRUE(animator.isTriggerSet("Attack"));
    EXPECT_TRUE(animator.consumeTrigger("Attack"));
    EXPECT_FALSE(animator.consumeTrigger("Attack"));

    animator.setTrigger("Attack");
    animator.resetTrigger("Attack");
    EXPECT_FALSE(animator.isTriggerSet("Attack"));
}

TEST_F(AnimatorTest, PlayReplacesTheStateAndRestartsItsTime) {
    animator.defaultState = "Idle";
    // Nothing has been played yet, so the default state is reported even though it was assigned
    // after the animator was created.
    EXPECT_EQ(animator.currentState(), "Idle");

    animator.play("Throw");
    engine.tick(0.25f);
    EXPECT_EQ(animator.currentState(), "Throw");
    EXPECT_NEAR(animator.stateTime(), 0.25, 1e-6);

    animator.play("Throw");
    EXPECT_EQ(animator.stateTime(), 0.0);
    // State time is game time: with the scale at zero, a tick of a quarter of a second adds
    // nothing.
    engine.time().timeScale = 0.f;
    engine.tick(0.25f);
    EXPECT_EQ(animator.stateTime(), 0.0);
}

TEST_F(AnimatorTest, EventCallsTheOperationOfThatNameOnEachActiveEnabledComponentOfTheObject) {
    listenerOn<EventListener>(hero);
    listenerOn<OtherListener>(hero);
    // Has the same type as the first listener, so if it were called, "hero.Kick" would appear
    // twice.
    auto& disabled = listenerOn<EventListener>(hero);
    disabled.setEnabled(false);
    listenerOn<EventListener>(engine.createObject("bystander"));

    animator.raiseEvent("Kick");
    animator.raiseEvent("RightPunch");
    animator.raiseEvent("NoSuchEvent");

    // Within one event the calls come in the order the components were added. RightPunch reaches
    // one listener only, and the unknown event leaves no entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"hero.Kick", "other.Kick", "hero.RightPunch"}));
}

// Without a registry there is no way from a name to an operation, so the event must be dropped
// quietly rather than fail.
TEST(AnimatorWithoutRegistry, EventDoesNothing) {
    Engine engine;
    std::vector<std::string> heard;
    SceneObject& o = engine.createObject("o");
    o.addComponent<EventListener>().heard = &heard;
    o.addComponent<Animator>().raiseEvent("Kick");
    EXPECT_TRUE(heard.empty());
}

TEST_F(AnimatorTest, ATransitionsTriggerPlaysItsStateAtOnceAndIsUsedUp) {
    animator.defaultState = "Rest";
    // Each entry pairs a trigger with the state it plays.
    animator.transitions = {{"go", "Wave"}, {"back", "Rest"}};
    // Goes through the registry by name, the way wired operations are called, and so also checks
    // that SetTrigger is registered and takes a string.
    registry.find("Animator")->invoke(animator, "SetTrigger", std::string("go"));
    EXPECT_EQ(animator.currentState(), "Wave");
    EXPECT_FALSE(animator.isTriggerSet("go"));
    animator.setTrigger("back");
    EXPECT_EQ(animator.currentState(), "Rest");
    animator.setTrigger("Attack"); // no transition: kept for whoever consumes it
    EXPECT_EQ(animator.currentState(), "Rest");
    EXPECT_TRUE(animator.isTriggerSet("Attack"));
}

// The pose is added to the object's starting rotation, so the arm moves between 10 and 10 + 90 =
// 100 degrees. At 90 degrees a second, each quarter-second tick turns it 22.5.
TEST_F(AnimatorTest, APoseTurnsAtItsSpeedWhileItsStatePlaysAndBackAfter) {
    SceneObject& arm = engine.createObject("arm");
    arm.transform().setLocalEulerAngles({0, 0, 10});
    auto& pose = arm.addComponent<StatePose>();
    pose.animator = &animator;
    pose.state = "Wave";
    pose.rotation = {0, 0, 90};
    pose.degreesPerSecond = 90;
    const auto zTurn = [&] { return arm.transform().eulerAngles().z; };
    // Frames of a quarter of a second: the frame loop caps a longer step.
    const auto run = [&](int quarters) {
        for (int i = 0; i < quarters; ++i)
            engine.tick(0.25f);
    };
    run(2);
    EXPECT_NEAR(zTurn(), 10.f, 1e-3f);
    animator.play("Wave");
    run(2);
    // Two ticks add 45 to the starting 10.
    EXPECT_NEAR(zTurn(), 55.f, 1e-2f);
    run(4);
    // Four more ticks could add 90 and reach 145, so this is where the stop at the target is
    // checked.
    EXPECT_NEAR(zTurn(), 100.f, 1e-2f) << "held at the pose, not past it";
    animator.play("Rest");
    run(2);
    // The way back uses the same speed: 100 - 45 = 55, and the ticks after that stop at the
    // starting 10.
    EXPECT_NEAR(zTurn(), 55.f, 1e-2f);
    run(4);
    EXPECT_NEAR(zTurn(), 10.f, 1e-2f);
}

} // namespace
} // namespace sky
