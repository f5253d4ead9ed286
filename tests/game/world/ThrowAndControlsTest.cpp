/*
 * Drives the throw button and the on-screen controls in an arena scene, and checks the projectile,
 * the cooldown and the virtual input they produce. A click starts the throw animation and empties
 * the button at once, while the projectile appears only later, so the tests step time to either
 * side of that moment. The helpers look things up afresh at each call, so they can be used before
 * and after an object comes or goes.
 */
#include "AbilityArena.h"

#include "game/world/ButtonHandler.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PointSound.h"
#include "platform/physics/Body.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sky::test {
namespace {

class ThrowAndControlsTest : public AbilityArena {
  protected:
    Button& button() { return component<Button>("Canvas/ThrowAttack"); }
    float fill() { return component<Image>("Canvas/ThrowAttack").fillAmount(); }
    // Null until the throw lets go, and tests use that to tell whether a throw happened.
    SceneObject* projectile() { return runtime.engine().findByName("Projectile(Clone)"); }
    /// The hidden holder of the throw's sound, if one is playing.
    AudioSource* throwSound() {
        AudioSource* found = nullptr;
        runtime.engine().forEachObject([&](SceneObject& o) {
            auto* source = o.getComponent<AudioSource>();
            if (o.getComponent<PointSound>() && source && source->clip &&
                source->clip->name == "Sounds/Throw")
                found = source;
            return found == nullptr;
        });
        return found;
    }
};

TEST_F(ThrowAndControlsTest, AThrowLetsGoAfterNineTenthsOfASecondAtTheAttackPointWithItsSound) {
    enter(1);
    // A quarter turn about Y makes the hero's forward +X, so the throw's speed is expected in x
    // and none in z.
    object("Player").transform().setEulerAngles({0, 90, 0});
    ASSERT_TRUE(button().click());
    EXPECT_EQ(component<Animator>("Player").currentState(), "Throw");
    // The release at 0.9 seconds is bracketed: nothing at 0.875, a projectile at 0.9375. Both are
    // multiples of a sixteenth, which floats hold exactly.
    runtime.run(0.875f);
    EXPECT_EQ(projectile(), nullptr);
    runtime.run(0.0625f);
    ASSERT_NE(projectile(), nullptr);
    const Transform& point = object("Player/attackPoint").transform();
    const Transform& thrown = projectile()->transform();
    // Made at the point facing its way, and flying along it since.
    EXPECT_NEAR(thrown.position().z, point.position().z, 1e-4f);
    // Looser than z because the projectile has already flown along x: at 10 units a second, the
    // 0.0375 seconds since release cover at most 0.375.
    EXPECT_NEAR(thrown.position().x, point.position().x, 0.5f);
    EXPECT_NEAR(glm::dot(thrown.forward(), point.forward()), 1.f, 1e-4f);
    const glm::vec3 velocity = projectile()->getComponent<Body>()->velocity;
    EXPECT_NEAR(velocity.x, 10.f, 1e-4f);
    EXPECT_NEAR(velocity.z, 0.f, 1e-4f);
    AudioSource* sound = throwSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->object().transform().position(), object("Main Camera").transform().position());
    EXPECT_EQ(sound->volume(), 1.f);
}

TEST_F(ThrowAndControlsTest, TheThrowButtonRefillsAtAFifthASecondAndWorksAgainAfterFiveSeconds) {
    enter(1);
    ASSERT_TRUE(button().click());
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(fill(), 0.f);
    runtime.run(2.5f);
    // A fifth a second for 2.5 seconds gives half.
    EXPECT_NEAR(fill(), 0.5f, 1e-4f);
    // This brings the total to 4.9375 seconds, just short of the five needed, so the click must be
    // refused. The next sixteenth completes it.
    runtime.run(2.4375f);
    EXPECT_FALSE(button().click());
    runtime.run(0.0625f);
    EXPECT_TRUE(button().interactable);
    EXPECT_NEAR(fill(), 1.f, 1e-4f);
    EXPECT_TRUE(button().click());
}

TEST_F(ThrowAndControlsTest, APauseHoldsTheThrowAndItsCooldown) {
    enter(1);
    ASSERT_TRUE(button().click());
    runtime.engine().time().timeScale = 0.f;
    // Ten seconds would be enough for both the release and the cooldown if either ran on real
    // time.
    runtime.run(10.f);
    EXPECT_EQ(fill(), 0.f);
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(projectile(), nullptr);
    runtime.engine().time().timeScale = 1.f;
    runtime.run(5.f);
    EXPECT_TRUE(button().interactable);
}

TEST_F(ThrowAndControlsTest, HidingTheButtonCallsOffTheThrowUnderWay) {
    enter(1);
    ASSERT_TRUE(button().click());
    // Past the click but before the release at 0.9 seconds, so the throw is still pending when the
    // button is hidden. The further second runs well beyond the release.
    runtime.run(0.5f);
    object("Canvas/ThrowAttack").setActive(false);
    runtime.run(1.f);
    EXPECT_EQ(projectile(), nullptr);
}

TEST_F(ThrowAndControlsTest, AHeroRemovedBeforeTheThrowLetsGoThrowsNothing) {
    enter(1);
    ASSERT_TRUE(button().click());
    // The throw is again pending here; when its time comes, the hero and its attack point no
    // longer exist.
    runtime.run(0.5f);
    runtime.engine().destroy(object("Player"));
    runtime.run(1.f);
    EXPECT_EQ(projectile(), nullptr);
}

TEST_F(ThrowAndControlsTest, ControlsPressAndReleaseVirtualButtonsAndSetAxes) {
    enter(1);
    auto& sprint = component<ButtonHandler>("Canvas/Sprint");
    auto& vertical = component<ButtonHandler>("Canvas/Vertical");
    const VirtualInput& input = runtime->virtualInput();
    // No frame is run between press and release, so the input has to show the held state and both
    // edges as soon as each call returns.
    sprint.SetDownState();
    EXPECT_TRUE(input.buttonHeld("Sprint"));
    EXPECT_TRUE(input.buttonDown("Sprint"));
    sprint.SetUpState();
    EXPECT_FALSE(input.buttonHeld("Sprint"));
    EXPECT_TRUE(input.buttonUp("Sprint"));

    // Order matters: the negative state comes last and leaves the axis at -1, which the walk below
    // depends on.
    const struct {
        void (ButtonHandler::*operation)();
        float value;
    } axes[] = {{&ButtonHandler::SetAxisPositiveState, 1.f},
                {&ButtonHandler::SetAxisNeutralState, 0.f},
                {&ButtonHandler::SetAxisNegativeState, -1.f}};
    for (const auto& [operation, value] : axes) {
        (vertical.*operation)();
        EXPECT_EQ(input.axis("Vertical"), value);
    }
    // The hero walks backwards on it.
    runtime.frames(32);
    EXPECT_LT(object("Player").transform().position().z, -0.5f);
}

TEST_F(ThrowAndControlsTest, ControlsFindTheHeroAndItsAnimatorAtStart) {
    enter(1);
    auto& control = component<ButtonHandler>("Canvas/Sprint");
    // Compares addresses, so the control must hold the scene's own hero and not merely something
    // equal to it.
    EXPECT_EQ(control._player.get(), &object("Player"));
    EXPECT_EQ(control.anim.get(), object("Player").getComponent<Animator>());
}

} // namespace
} // namespace sky::test
