/*
 * Runs the bike through a simulated world and checks mounting, steering, braking and crashing by
 * what happens to the bike, its rider and the recorded reports. Input is set on the virtual stick,
 * frames() lets time pass, and the results are read afterwards. A frame lasts 0.02 seconds, so the
 * expected values are rates multiplied by the frame count: 50 frames make one second. Steering and
 * crashing need a rider, so those tests mount the hero first.
 */
#include "KitTestWorld.h"

#include "platform/kits/BikeController.h"
#include "platform/physics/BoxCollider.h"

namespace sky {
namespace {

/// A ridden bike at the origin facing +Z with a wall 1.5 units ahead: its front probe starts
/// 1 unit ahead of the bike and reaches 1 unit further.
class BikeControllerTest : public test::KitTestWorld {
  protected:
    // The objects and the controller already exist here, because member initialisers run before
    // this body.
    BikeControllerTest() {
        bikeObject.addComponent<BoxCollider>();
        bike.crashSound = [this] { ++crashSounds; };
        heroObject.addComponent<BoxCollider>();
        frames(1); // fixed steps begin once the components have started
    }

    // Places a wall 0.2 thick by its world position, even when it gets a parent. At z 1.5 it fills
    // 1.4 to 1.6, inside the stretch from 1 to 2 that the front probe covers. Passing the bike as
    // parent makes the same wall count as part of the bike.
    SceneObject& wall(glm::vec3 at, SceneObject* parent = nullptr) {
        SceneObject& w = engine.createObject("wall", parent);
        w.transform().setPosition(at);
        w.transform().setLocalScale({4, 4, 0.2f});
        w.addComponent<BoxCollider>();
        return w;
    }

    // Must stay above the controller, whose initialiser adds a component to this object.
    SceneObject& bikeObject = engine.createObject("bike");
    BikeController& bike = bikeObject.addComponent<BikeController>();
    int crashSounds = 0;
};

TEST_F(BikeControllerTest, TheHeroRidesSeatedWithItsOwnControlsPausedAndGetsOff) {
    bike.Mount();
    EXPECT_EQ(bike.rider(), &heroObject);
    EXPECT_EQ(heroObject.parent(), &bikeObject);
    EXPECT_FALSE(hero.enabled());
    input.setAxis("Vertical", 1.f);
    frames(50);
    // One second at full stick from standstill gives a speed equal to the acceleration.
    EXPECT_NEAR(bike.speed, bike.acceleration, 1e-2f);
    EXPECT_GT(heroObject.transform().position().z, 0.f) << "the rider goes with the bike";
    bike.Dismount();
    EXPECT_EQ(bike.rider(), nullptr);
    EXPECT_EQ(heroObject.parent(), nullptr);
    EXPECT_TRUE(hero.enabled());
}

TEST_F(BikeControllerTest, ShowsTheControlThatAppliesAndCannotBeMountedOutOfPlay) {
    SceneObject& ride = engine.createObject("Ride");
    SceneObject& getOff = engine.createObject("GetOff");
    bike.mountControl = &ride;
    bike.dismountControl = &getOff;
    frames(1);
    EXPECT_TRUE(ride.activeSelf());
    EXPECT_FALSE(getOff.activeSelf());
    bike.Mount();
    frames(1);
    EXPECT_FALSE(ride.activeSelf());
    EXPECT_TRUE(getOff.activeSelf());
    bike.Dismount();
    bikeObject.setActive(false);
    EXPECT_FALSE(ride.activeSelf()) << "a bike out of play offers no ride";
    // Mounting parents the hero to the bike, so accepting a rider on an inactive bike would make
    // the hero inactive in the hierarchy as well.
    bike.Mount();
    EXPECT_EQ(bike.rider(), nullptr);
    EXPECT_TRUE(heroObject.activeInHierarchy()) << "the hero does not vanish with the hidden bike";
}

TEST_F(BikeControllerTest, LeansIntoTheWayTheStickPointsFromTheCamera) {
    SceneObject& camera = engine.createObject("camera");
    camera.transform().setEulerAngles({20.f, 90.f, 0.f}); // looking along +X
    bike.view = &camera;
    bike.mount(heroObject);
    bike.speed = 30.f;
    input.setAxis("Vertical", 1.f); // away from the camera: +X, a right turn
    // Ten frames are 0.2 seconds, too short to finish the 90 degree turn, so the angle reached
    // measures the turn rate.
    frames(10);
    const float turned = bikeObject.transform().eulerAngles().y;
    EXPECT_NEAR(turned, bike.turnSpeed * 0.2f, 0.5f) << "at its full rate, not in one jump";
    EXPECT_GT(bike.speed, 30.f) << "and speeding up";
    frames(100);
    EXPECT_NEAR(bikeObject.transform().eulerAngles().y, 90.f, 0.5f) << "until it heads that way";
    EXPECT_NEAR(bikeObject.transform().forward().x, 1.f, 1e-3f);

    const float cruising = bike.speed;
    input.setAxis("Vertical", -1.f); // toward the camera: behind the bike, so a brake
    // Half a second of braking takes half of the braking rate off the speed.
    frames(25);
    EXPECT_NEAR(bike.speed, cruising - bike.braking * 0.5f, 1e-2f);
    EXPECT_NEAR(bikeObject.transform().eulerAngles().y, 90.f, 0.5f) << "braking does not turn";
    input.setAxis("Vertical", 0.f);
    const float rolling = bike.speed;
    frames(50);
    // The lower bound of 0 covers a drag large enough to stop the bike within the second.
    EXPECT_NEAR(bike.speed, std::max(0.f, rolling - bike.drag), 1e-2f) << "it rolls to a stop";
}

TEST_F(BikeControllerTest, TurnsOnlySlowlyAtACrawl) {
    bike.mount(heroObject);
    input.setAxis("Horizontal", 1.f);
    frames(5);
    // Five frames are 0.1 seconds, so the full rate would give turnSpeed * 0.1; from standstill
    // the bike must manage less than half of that, yet still turn.
    EXPECT_LT(bikeObject.transform().eulerAngles().y, bike.turnSpeed * 0.1f * 0.5f);
    EXPECT_GT(bikeObject.transform().eulerAngles().y, 0.f);
}

TEST_F(BikeControllerTest, CrashesOnlyAboveFiftyIntoSomethingNotPartOfTheBike) {
    const struct {
        const char* what;
        float speed;
        bool wallIsPartOfBike;
        bool crash;
    } cases[] = {
        {"slow", 40.f, false, false},
        {"at the limit", 50.f, false, false},
        {"fast", 60.f, false, true},
        {"fast, own part ahead", 60.f, true, false},
    };
    for (const auto& c : cases) {
        // The previous case moved the bike, and the wall and probe distances hold only from the
        // origin.
        bikeObject.transform().setPosition({0, 0, 0});
        bike.mount(heroObject);
        SceneObject& w = wall({0, 0.5f, 1.5f}, c.wallIsPartOfBike ? &bikeObject : nullptr);
        bike.speed = c.speed;
        // Without drag the speed stays at the case's value through the frame, so the case at
        // exactly 50 tests the limit itself and not a speed just under it.
        bike.drag = 0.f;
        frames(1);
        const bool crashed = bike.rider() == nullptr;
        EXPECT_EQ(crashed, c.crash) << c.what;
        EXPECT_EQ(reports.size(), c.crash ? 1u : 0u) << c.what;
        EXPECT_EQ(crashSounds, c.crash ? 1 : 0) << c.what;
        if (c.crash) {
            EXPECT_EQ(heroObject.parent(), nullptr) << "the hero is set down";
            EXPECT_FLOAT_EQ(bike.speed, 0.f);
        }
        // Gets the hero off in the cases that did not crash, so that each case mounts afresh. The
        // frame after the wall's removal runs before the records are cleared, leaving nothing from
        // this case to count in the next.
        bike.dismount();
        engine.destroy(w);
        frames(1);
        reports.clear();
        crashSounds = 0;
    }
}

TEST_F(BikeControllerTest, ABikeWithoutRiderNeitherMovesNorCrashes) {
    wall({0, 0.5f, 1.5f});
    // Well above the crash limit of 50 and with a wall in range, so the missing rider is what
    // prevents both the motion and the crash.
    bike.speed = 80.f;
    frames(5);
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(bikeObject.transform().position().z, 0.f);
}

} // namespace
} // namespace sky
