/*
 * Checks what PlayerController shows of the hero's state: jets and their sound while sprinting,
 * and bars for health and stamina. The tests set virtual input or hero values, run frames and read
 * the particle rates, active flags and fill amounts. The jets ease towards their rate by frame
 * time, whereas the bars close a fixed share of the gap per frame. The last test swaps and
 * destroys the referenced parts while the controller runs.
 */
#include "AbilityArena.h"

#include "game/world/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/HeroController.h"
#include "platform/ui/Image.h"

namespace sky::test {
namespace {

class JetAndBarsTest : public AbilityArena {
  protected:
    // The side completes the object name: "Left" gives Player/NitroLeft.
    ParticleSystem& nitro(const char* side) {
        return component<ParticleSystem>(std::string("Player/Nitro") + side);
    }
    HeroController& hero() { return component<HeroController>("Player"); }
    void sprint(float magnitude) {
        runtime->virtualInput().setAxis("Vertical", magnitude);
        runtime->virtualInput().pressButton("Sprint");
    }
    // Just the button is released; the axis keeps the value from the last sprint.
    void walk() { runtime->virtualInput().releaseButton("Sprint"); }
};

TEST_F(JetAndBarsTest, TheJetRunsHotOnlyAboveAQuarterOfFullInput) {
    // The threshold itself still counts as low: 0.25 gives 20 and 0.2501 gives 60.
    const struct {
        float magnitude;
        float rate;
    } cases[] = {{0.1f, 20.f}, {0.25f, 20.f}, {0.2501f, 60.f}, {1.f, 60.f}};
    enter(1);
    for (const auto& [magnitude, rate] : cases) {
        // 40 lies midway between the two rates, so one frame shows the direction. A frame closes
        // 10/64 of the gap of 20, which is 3.125, giving 43.125 or 36.875.
        nitro("Left").emissionRate = 40.f;
        // Refilled so that the sprints of earlier cases cannot leave this one without stamina.
        hero().currentStamina = hero().maxStamina;
        sprint(magnitude);
        runtime.frames(1);
        ASSERT_TRUE(hero().isSprinting());
        EXPECT_EQ(component<PlayerController>("Player").val, magnitude);
        // One frame closes frame time x 10 of the gap to the target.
        EXPECT_NEAR(nitro("Left").emissionRate, 40.f + (rate - 40.f) * kFrame * 10.f, 1e-4f) << magnitude;
        // After these frames less than a thousandth of the gap is left, well within 0.01. The
        // right jet is not reset to 40 and starts from the rate the previous case left.
        runtime.frames(64);
        EXPECT_NEAR(nitro("Left").emissionRate, rate, 0.01f) << magnitude;
        EXPECT_NEAR(nitro("Right").emissionRate, rate, 0.01f) << magnitude;
    }
}

TEST_F(JetAndBarsTest, TheJetAndItsSoundFollowTheSprintFrameByFrame) {
    enter(1);
    auto& sound = component<AudioSource>("Player/NitroSound");
    sprint(1.f);
    runtime.frames(1);
    EXPECT_TRUE(object("Player/NitroLeft").activeSelf());
    EXPECT_TRUE(object("Player/NitroRight").activeSelf());
    EXPECT_TRUE(object("Player/NitroSound").activeSelf());
    EXPECT_TRUE(sound.isPlaying());
    runtime.frames(30);
    // Taken on the last sprinting frame. The rate must hold through 30 frames of walking, so the
    // easing has to stop with the sprint.
    const float rate = nitro("Left").emissionRate;

    walk();
    runtime.frames(1);
    EXPECT_FALSE(object("Player/NitroLeft").activeSelf());
    EXPECT_FALSE(object("Player/NitroRight").activeSelf());
    EXPECT_FALSE(object("Player/NitroSound").activeSelf());
    EXPECT_FALSE(sound.isPlaying());
    runtime.frames(30);
    EXPECT_EQ(nitro("Left").emissionRate, rate); // kept for the next sprint

    sprint(1.f);
    runtime.frames(1);
    EXPECT_TRUE(object("Player/NitroLeft").activeSelf());
    EXPECT_TRUE(sound.isPlaying());
}

TEST_F(JetAndBarsTest, TheBarsCloseAFixedShareOfTheGapEachFrameWhateverItsLength) {
    enter(1);
    hero().takeDamage(50.f);
    hero().currentStamina = 25.f;
    auto& health = component<Image>("Canvas/HealthBar");
    auto& stamina = component<Image>("Canvas/StaminaBar");
    // The bars may have moved during the frames of enter, so the expected values start from what
    // they show now.
    float expectHealth = health.fillAmount();
    float expectStamina = stamina.fillAmount();
    // The frames last 1/64, 1/16 and 1/256 s, yet each closes 2 % of the gap. Scaling by time
    // would drift from the expected values as soon as the length changes.
    for (const float frame : {kFrame, 4 * kFrame, kFrame / 4}) {
        for (int i = 0; i < 20; ++i) {
            runtime->frame(frame);
            expectHealth += (0.5f - expectHealth) * 0.02f;
            expectStamina += (0.25f - expectStamina) * 0.02f;
            ASSERT_NEAR(health.fillAmount(), expectHealth, 1e-5f) << "frame " << frame << " step " << i;
            ASSERT_NEAR(stamina.fillAmount(), expectStamina, 1e-5f) << "frame " << frame << " step " << i;
        }
    }
    // From a full bar, 60 steps leave 0.5 + 0.5 × 0.98^60, about 0.65. This rules out a bar that
    // never moved.
    EXPECT_LT(health.fillAmount(), 0.8f);
}

// The controller keeps what its references found while none is set anew and no object goes:
// each set anew must be followed from the next frame on, and a part gone must be let go.
TEST_F(JetAndBarsTest, TheBarsAndTheJetFollowTheirReferencesSetAnewOrGone) {
    // A jet left shown before the controller's first frame is hidden by it.
    ASSERT_TRUE(runtime.start("Empty"));
    // Written out instead of calling enter, which would run the controller's first frame before
    // the jet could be shown.
    ASSERT_TRUE(runtime->prefs()->setInt("CurrentLevel", 1));
    runtime.engine().loadScene("Arena");
    runtime.frames(1);
    object("Player/NitroLeft").setActive(true);
    runtime.frames(1);
    EXPECT_FALSE(object("Player/NitroLeft").activeSelf());

    auto& player = component<PlayerController>("Player");
    // Empty stamina pulls the bar towards zero, so a bar that is followed must fall.
    hero().currentStamina = 0.f;
    runtime.frames(2);
    auto& oldBar = component<Image>("Canvas/StaminaBar");
    SceneObject& barObject = runtime.engine().createObject("OtherStaminaBar");
    auto& newBar = barObject.addComponent<Image>();
    const float oldFill = oldBar.fillAmount();
    player.imgStaminaSlided = &newBar;
    runtime.frames(1);
    EXPECT_EQ(oldBar.fillAmount(), oldFill) << "the old bar is left alone";
    EXPECT_LT(newBar.fillAmount(), 1.f) << "the new bar follows the stamina";

    SceneObject& jetObject = runtime.engine().createObject("OtherNitro");
    // Hidden beforehand, so that it can be active later just because the controller showed it.
    jetObject.setActive(false);
    auto& newJet = jetObject.addComponent<ParticleSystem>();
    player.Nitros.front() = &newJet;
    hero().currentStamina = hero().maxStamina;
    sprint(1.f);
    runtime.frames(1);
    EXPECT_TRUE(jetObject.activeSelf()) << "the new jet shows with the sprint";

    runtime.engine().destroy(barObject);
    // The controller still refers to both destroyed objects, and the sprint is still held. The
    // next frames must skip the lost parts and keep the other jet showing.
    runtime.engine().destroy(jetObject);
    runtime.frames(2);
    EXPECT_TRUE(player.Nitros.back()->object().activeSelf()) << "the parts left still play";
}

} // namespace
} // namespace sky::test
