/*
 * Plays the game's real data rather than a scene made for the test, and checks that whole levels
 * work: enemies wait, the camera follows, a bike crash loses the level, a second chance restores
 * the hero, and a throw survives a pause. The play helper stores the level number and loads the
 * gameplay scene, and most steps then go through the virtual axes and buttons or the game's own
 * calls. The hero found by play is shared with the view helpers, so play has to come first.
 */
#include "ads/AdsSequence.h"
#include "game/GameComponents.h"
#include "game/flow/GamePlay.h"
#include "game/world/ButtonHandler.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/input/VirtualInput.h"
#include "platform/kits/BikeController.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectSize.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sky::test {
namespace {

/// The six levels of the shipped gameplay scene, played through the virtual input a player drives.
class ShippedLevelsTest : public ::testing::Test {
  protected:
    void play(int level) {
        ASSERT_TRUE(runtime.start("LevelSelection"));
        // The level number is stored before the scene loads, because the scene reads it to decide
        // which level to show.
        ASSERT_TRUE(runtime->prefs()->setInt("CurrentLevel", level));
        runtime.engine().loadScene("MainScene");
        runtime.frames(2);
        ASSERT_EQ(runtime.engine().activeScene(), "MainScene");
        // Looked up on every play, since the pointer belongs to the scene just loaded.
        hero = runtime.engine().findWithTag("Player");
        ASSERT_NE(hero, nullptr);
    }
    VirtualInput& input() { return *runtime.engine().service<VirtualInput>(); }
    /// Where the hero's middle lands in the main camera's view, as fractions of the half-width
    /// and half-height from the centre (inside the view when both lie within -1..1); z is the
    /// distance in front of the camera.
    glm::vec3 heroInView() {
        // The inverse of the camera's rotation brings the offset into camera space, where z points
        // ahead. Half the view's height at that depth is tan(fov / 2) * z, and the aspect widens
        // it. With a field of view of 60 and a depth of 10, that is 5.77 high and 9.62 wide, so a
        // hero 2 units to the right gives x = 0.21.
        SceneObject* cameraObject = runtime.engine().findByName("Main Camera");
        const auto* camera = cameraObject->getComponent<Camera>();
        const glm::vec3 offset = hero->transform().position() - cameraObject->transform().position();
        const glm::vec3 local = glm::inverse(cameraObject->transform().rotation()) * offset;
        const float halfHeight = std::tan(glm::radians(camera->fieldOfView) / 2.f) * local.z;
        return {local.x / (halfHeight * kAspect), local.y / halfHeight, local.z};
    }
    // The depth is checked as well, because for a point behind the camera both fractions can still
    // lie within -1..1.
    void expectHeroInView(const std::string& when) {
        const glm::vec3 at = heroInView();
        EXPECT_GT(at.z, 0.f) << when;
        EXPECT_LT(std::abs(at.x), 1.f) << when;
        EXPECT_LT(std::abs(at.y), 1.f) << when;
    }
    /// Runs that many seconds with the hero's view checked every tenth of a second.
    void runWatched(double seconds, const std::string& doing) {
        // The time in a failure message is the start of the step, so "at 0.2" describes the view
        // at about 0.3 seconds.
        for (double t = 0; t < seconds; t += 0.1) {
            runtime.run(0.1);
            expectHeroInView(doing + " at " + std::to_string(t));
        }
    }

    // Width over height of the view, 5:3. It scales the horizontal fraction and must match the
    // shape the camera renders.
    static constexpr float kAspect = 800.f / 480.f;
    fixtures::TestRuntime runtime{
        {.gameData = SKYBRAWL_SOURCE_DIR "/data", .registerComponents = registerGameComponents}};
    SceneObject* hero = nullptr;
};

TEST_F(ShippedLevelsTest, EveryLevelHasAnObjectiveWhoseEnemiesWaitBeyondTheirChaseRangeUntilItIsRead) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        play(level);
        const std::string objective = GamePlay::ins->Message;
        ASSERT_FALSE(objective.empty());
        std::vector<std::pair<EnemyAI*, glm::vec3>> enemies;
        for (EnemyAI* enemy : runtime.engine().findComponents<EnemyAI>()) {
            // The extra unit keeps an enemy from standing right at the edge of its sight, where a
            // small shift would start the chase.
            EXPECT_GT(glm::distance(enemy->transform().position(), hero->transform().position()),
                      enemy->sightRadius + 1.f)
                << enemy->object().path();
            enemies.emplace_back(enemy, enemy->transform().position());
        }
        EXPECT_GE(enemies.size(), 2u);
        // The wait grows with the text, 0.05 seconds a character and one second more: 60
        // characters give 4 seconds. The objective is not dismissed, and the enemies must not have
        // moved by then.
        runtime.run(0.05 * static_cast<double>(objective.size()) + 1.0);
        for (const auto& [enemy, start] : enemies)
            EXPECT_LT(glm::distance(enemy->transform().position(), start), 0.1f) << enemy->object().path();
        // The next round starts the runtime afresh. The enemy pointers belong to this round's
        // scene and end with the loop body.
        runtime.stop();
    }
}

TEST_F(ShippedLevelsTest, TheCameraKeepsTheHeroInViewOnFootAndOnTheBike) {
    play(3);
    GamePlay::ins->Ok();
    runtime.frames(1);
    expectHeroInView("at the start");
    // Half a second to the right brings the hero close enough to mount. The check that the hero's
    // parent is the bike proves that it did, so the riding below is not done on foot.
    input().setAxis("Horizontal", 1.f);
    runWatched(0.5, "walking to the bike");
    input().setAxis("Horizontal", 0.f);
    GamePlay::ins->SwitchToBike();
    ASSERT_EQ(hero->parent(), runtime.engine().findByName("Bike"));
    input().setAxis("Vertical", 0.5f);
    runWatched(3.0, "riding");
    input().setAxis("Vertical", 0.f);
    // The bike is given time to slow down before the hero gets off, and the camera is watched
    // during that too.
    runWatched(4.0, "rolling to a stop");
    GamePlay::ins->SwitchToPlayer();
    ASSERT_EQ(hero->parent(), nullptr);
    input().setAxis("Vertical", -1.f);
    runWatched(1.5, "walking back toward the camera");
    input().setAxis("Vertical", 0.f);
    // Taken before the jump as the height to compare with; holding the button for the second lifts
    // the hero by more than 3 units.
    const float standing = hero->transform().position().y;
    input().pressButton("Jump");
    runWatched(1.0, "flying up");
    input().releaseButton("Jump");
    EXPECT_GT(hero->transform().position().y, standing + 3.f) << "it flew";
    runWatched(1.0, "hovering");
}

TEST_F(ShippedLevelsTest, ABikeRiddenIntoTheArenaFenceCrashesWithItsSoundAndLosesTheLevel) {
    play(3);
    GamePlay::ins->Ok();
    input().setAxis("Horizontal", 1.f);
    runtime.run(0.5);
    input().setAxis("Horizontal", 0.f);
    GamePlay::ins->SwitchToBike();
    ASSERT_EQ(hero->parent(), runtime.engine().findByName("Bike"));
    input().setAxis("Vertical", 1.f);
    bool crashHeard = false;
    const auto& output = dynamic_cast<const SilentAudioOutput&>(runtime->audio().output());
    // The voices are looked at after every frame, so a short sound cannot start and finish between
    // two looks. The loop ends at the crash, or after 360 frames if there is none.
    for (int frame = 0; frame < 6 * 60 && !crashHeard; ++frame) {
        runtime.frames(1);
        for (const auto& v : output.voices())
            crashHeard = crashHeard || v.voice.clip->name == "Sounds/BikeCrash";
    }
    input().setAxis("Vertical", 0.f);
    EXPECT_TRUE(crashHeard);
    EXPECT_EQ(hero->parent(), nullptr) << "thrown off";
    EXPECT_EQ(log().count("no sfx found with name: BikeCrash"), 0);
    // The level is not lost at the moment of the crash, so the game runs on before the log is
    // read.
    runtime.run(2.5);
    EXPECT_TRUE(log().contains("Level Fail"));
}

TEST_F(ShippedLevelsTest, ASecondChanceAfterABikeCrashPutsTheHeroBackOnFootBesideTheBikeAtRest) {
    play(3);
    GamePlay::ins->Ok();
    input().setAxis("Horizontal", 1.f);
    runtime.run(0.5);
    input().setAxis("Horizontal", 0.f);
    GamePlay::ins->SwitchToBike();
    SceneObject* bikeObject = runtime.engine().findByName("Bike");
    ASSERT_EQ(hero->parent(), bikeObject);
    input().setAxis("Vertical", 1.f);
    // Being thrown off clears the hero's parent, which ends the ride here. The axis is released
    // afterwards so that it does not drive the hero on foot.
    for (int frame = 0; frame < 6 * 60 && hero->parent(); ++frame)
        runtime.frames(1);
    input().setAxis("Vertical", 0.f);
    ASSERT_EQ(hero->parent(), nullptr) << "thrown off";
    runtime.run(2.5);
    ASSERT_TRUE(GamePlay::ins->WinFailed->activeInHierarchy());

    // The event is raised on another thread, so its effect has to reach the game's own thread. The
    // join makes sure that the raise is over, and the two frames that follow give the game time to
    // act on it.
    std::thread([] { AdsSequence::onRewardedVideoAdCompletedEvent.raise(); }).join();
    runtime.frames(2);
    EXPECT_FALSE(GamePlay::ins->WinFailed->activeInHierarchy());
    // The second chance must undo the ride as well as the defeat: the bike has no speed and no
    // rider, and the hero's controller and body are switched on again.
    const auto* bike = bikeObject->getComponent<BikeController>();
    EXPECT_EQ(bike->speed, 0.f);
    EXPECT_EQ(bike->rider(), nullptr);
    auto* controller = hero->getComponent<HeroController>();
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(hero->getComponent<Body>()->enabled());
    EXPECT_FALSE(controller->isDead());
    EXPECT_EQ(GamePlay::ins->miniMap->target.get(), hero) << "the map follows the hero on foot";
    EXPECT_LT(glm::distance(hero->transform().position(), bikeObject->transform().position()), 3.f);
    // On its feet and free to walk: away from the fence it crashed into.
    const glm::vec3 before = hero->transform().position();
    input().setAxis("Vertical", -1.f);
    runtime.run(1.0);
    input().setAxis("Vertical", 0.f);
    EXPECT_GT(glm::distance(hero->transform().position(), before), 2.f);
    // The height shows that the hero walked on the ground and neither fell nor flew.
    EXPECT_NEAR(hero->transform().position().y, 0.9f, 0.1f);
}

TEST_F(ShippedLevelsTest, AThrowPressedJustBeforeAPauseIsThrownAfterIt) {
    play(2);
    GamePlay::ins->Ok();
    runtime.frames(1);
    SceneObject* bar = runtime.engine().findByPath("Canvas/AbilityBar");
    ASSERT_NE(bar, nullptr);
    // The throw is asked for through the button's handler, and the projectile appears some frames
    // later. The pause falls between the two, so the pending throw has to outlast it.
    runtime.engine().findByName("ThrowAttack")->getComponent<ButtonHandler>()->ThrowAttack();
    runtime.frames(2);
    GamePlay::ins->Pause(); // within the bar's first second, and before the throw leaves the hand
    runtime.run(2.0);
    EXPECT_TRUE(bar->activeInHierarchy()) << "behind the pause window, not hidden by it";
    EXPECT_EQ(runtime.engine().findByName("Projectile(Clone)"), nullptr) << "the paused game stands still";
    GamePlay::ins->Resume();
    bool thrown = false;
    // Stops at the first frame with a projectile and allows 60 frames for it.
    for (int frame = 0; frame < 60 && !thrown; ++frame) {
        runtime.frames(1);
        thrown = runtime.engine().findByName("Projectile(Clone)") != nullptr;
    }
    EXPECT_TRUE(thrown);
    runtime.run(1.0);
    // The bar's fitting was interrupted by the pause too, so its width is read after a further
    // second of play: the row of buttons plus 200.
    const float rowWidth =
        runtime.engine().findByPath("Canvas/AbilityBar/Abilities")->getComponent<RectSize>()->width();
    EXPECT_FLOAT_EQ(bar->getComponent<RectSize>()->width(), rowWidth + 200.f) << "fitted to its buttons";
}

} // namespace
} // namespace sky::test
