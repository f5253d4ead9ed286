/*
 * Checks where the camera rig puts its camera in the world as its target moves, mounts a bike, or
 * has walls and ground around it. The wanted place lies rig.distance from a focus point rig.height
 * above the target, tilted by the pitch, and the camera eases toward it frame by frame. Tests
 * first run a frame or two so the camera is settled, then change one thing and compare the new
 * placement with trigonometry on the rig's own settings. Frames last 0.02 seconds except where a
 * test ticks the engine itself.
 */
#include "KitTestWorld.h"

#include "platform/input/Input.h"
#include "platform/kits/BikeController.h"
#include "platform/kits/CameraRig.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace sky {
namespace {

/// A rig following the hero, which stands at the origin facing +Z.
class CameraRigTest : public test::KitTestWorld {
  protected:
    CameraRigTest() {
        rig.target = &heroObject;
        rig.distance = 6.f;
        rig.height = 1.5f;
        rig.pitch = 20.f;
    }

    SceneObject& block(const char* name, glm::vec3 at, glm::vec3 size) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        o.addComponent<BoxCollider>();
        return o;
    }

    [[nodiscard]] glm::vec3 camera() const { return cameraObject.transform().position(); }
    // Measures from the point the rig looks at, above the hero's origin, so an unobstructed and
    // settled camera gives exactly rig.distance.
    [[nodiscard]] float distanceToFocus() const {
        return glm::distance(camera(), heroObject.transform().position() + glm::vec3(0, rig.height, 0));
    }

    SceneObject& cameraObject = engine.createObject("camera");
    CameraRig& rig = cameraObject.addComponent<CameraRig>();
};

TEST_F(CameraRigTest, FollowsBehindAndAboveEasingAfterTheHero) {
    frames(1);
    const float pitch = glm::radians(rig.pitch);
    // With distance 6, height 1.5 and pitch 20 the camera belongs at about z -5.64 and y 3.55.
    EXPECT_NEAR(camera().z, -rig.distance * std::cos(pitch), 1e-3f);
    EXPECT_NEAR(camera().y, rig.height + rig.distance * std::sin(pitch), 1e-3f);
    EXPECT_GT(glm::dot(cameraObject.transform().forward(), glm::vec3(0, 0, 1)), 0.9f)
        << "looking at the hero";

    heroObject.transform().setPosition({0, 0, 4});
    frames(1);
    // The wanted place has jumped 4 units to about z -1.64; a lag above 1 means the camera made up
    // less than three quarters of that in one frame.
    const float lag = heroObject.transform().position().z - rig.distance * std::cos(pitch) - camera().z;
    EXPECT_GT(lag, 1.f) << "it eases after the hero";
    frames(100);
    EXPECT_NEAR(camera().z, 4.f - rig.distance * std::cos(pitch), 1e-2f) << "and catches up";
}

// The share of the way made up a frame is kept from frame to frame; a new smoothing must take
// over at once.
TEST_F(CameraRigTest, EasesAtTheSmoothingSetNow) {
    frames(2);
    heroObject.transform().setPosition({0, 0, 4});
    frames(1);
    const float pitch = glm::radians(rig.pitch);
    EXPECT_GT(4.f - rig.distance * std::cos(pitch) - camera().z, 1.f) << "easing after the hero";
    // At 0.02 seconds a frame the remaining share is exp(-200), which is practically nothing, so
    // one frame must close the gap.
    rig.smoothing = 1e4f;
    frames(1);
    EXPECT_NEAR(camera().z, 4.f - rig.distance * std::cos(pitch), 1e-3f) << "caught up in a frame";
}

// A window's frames differ in length, and each must make up the share of its own length.
TEST_F(CameraRigTest, EasesByEachFramesOwnLength) {
    frames(2);
    float z = camera().z;
    // The lengths both change and repeat, so a share kept for an equal length is tried as well as
    // one that has to be worked out again.
    for (const float seconds : {0.02f, 0.05f, 0.05f, 0.01f}) {
        const float heroZ = heroObject.transform().position().z + 4.f;
        heroObject.transform().setPosition({0, 0, heroZ});
        // The gap runs from where the camera really was, so it includes what earlier frames left
        // over as well as the hero's new 4 units.
        const float gap = heroZ - rig.distance * std::cos(glm::radians(rig.pitch)) - z;
        // Ticking directly sets the length of this frame; the input frame then has to be ended by
        // hand.
        engine.tick(seconds);
        input.endFrame();
        const float share = 1.f - std::exp(-rig.smoothing * seconds);
        EXPECT_NEAR(camera().z - z, gap * share, 1e-3f) << seconds;
        z = camera().z;
    }
}

// The rig leaves the rotation alone while its aim holds; a turn from elsewhere must not stay.
TEST_F(CameraRigTest, TurnsBackWhenSomethingElseTurnedIt) {
    frames(2);
    const glm::quat aimed = cameraObject.transform().rotation();
    cameraObject.transform().setRotation(glm::angleAxis(1.f, glm::vec3(0, 1, 0)));
    frames(1);
    // Exact equality is meant: the hero has not moved, so the aim is the same and must be put back
    // unchanged.
    EXPECT_EQ(cameraObject.transform().rotation(), aimed);
}

// Unparented or under a group that places nothing the camera is set the local way; under a
// placed parent, or once its group moves, its world placement must still be the one asked for.
TEST_F(CameraRigTest, PlacesTheCameraInTheWorldWhateverItsParent) {
    frames(2);
    const glm::vec3 unparented = camera();
    SceneObject& group = engine.createObject("group");
    cameraObject.setParent(&group);
    frames(1);
    // Compared exactly, since a group at the origin adds no arithmetic to the placement. Once the
    // group is moved and turned, the conversion through it costs some rounding, hence the
    // tolerances below.
    EXPECT_EQ(camera(), unparented) << "a group at the origin";
    group.transform().setPosition({5, 2, -3});
    group.transform().setEulerAngles({0, 40, 0});
    frames(1);
    EXPECT_NEAR(glm::distance(camera(), unparented), 0.f, 1e-4f) << "a group moved and turned";
    // The expected direction is level +Z tipped down by the pitch, about (0, -0.34, 0.94) at 20
    // degrees, untouched by the group's 40 degree turn.
    EXPECT_NEAR(
        glm::distance(cameraObject.transform().forward(),
                      glm::vec3(0, -std::sin(glm::radians(rig.pitch)), std::cos(glm::radians(rig.pitch)))),
        0.f, 1e-4f);
}

TEST_F(CameraRigTest, TurnsWithTheCameraKeysAndThePointerDragWithinItsPitchLimits) {
    frames(1);
    input.setAxis("Camera X", 1.f);
    frames(25);
    EXPECT_NEAR(rig.yaw(), rig.keyTurnRate * 0.5f, 1e-2f);
    input.setAxis("Camera X", 0.f);
    input.setAxis("Camera Y", 1.f);
    // Two seconds with the key held is long enough to run into the limit, where the pitch must
    // stop exactly.
    frames(100);
    EXPECT_FLOAT_EQ(rig.pitch, rig.maxPitch);
    input.setAxis("Camera Y", 0.f);

    Input pointer;
    engine.provide(&pointer);
    pointer.movePointer({100, 0});
    frames(1);
    EXPECT_NEAR(rig.yaw(), rig.keyTurnRate * 0.5f, 1e-2f) << "moving without a button held turns nothing";
    pointer.endFrame();
    pointer.pressPointer(1);
    // The pointer goes from x 100 to -100 with a button held; this drag of 200 to the left must
    // take 10 times dragTurnRate off the yaw.
    pointer.movePointer({-100, 0});
    frames(1);
    EXPECT_NEAR(rig.yaw(), rig.keyTurnRate * 0.5f - 10.f * rig.dragTurnRate, 1e-2f);
}

TEST_F(CameraRigTest, StaysInFrontOfWallsButLooksPastFighters) {
    // The wall fills z -3.2 to -2.8, between the hero and the camera's wanted place near z -5.64.
    block("wall", {0, 2, -3}, {10, 6, 0.4f});
    frames(1);
    EXPECT_GT(camera().z, -2.8f) << "in front of the wall, not behind or in it";
    EXPECT_LT(distanceToFocus(), 3.f);

    engine.destroy(*engine.findByName("wall"));
    SceneObject& enemy = block("enemy", {0, 1.5f, -3}, {1, 2, 1});
    // The enemy's box stands where the wall stood, so the Body is what marks it as something to
    // look past. Without gravity it stays in the line of sight.
    enemy.addComponent<Body>().useGravity = false;
    frames(120);
    EXPECT_NEAR(distanceToFocus(), rig.distance, 1e-2f)
        << "back out once the wall is gone; a fighter does not push it";
}

TEST_F(CameraRigTest, NeverGoesBelowTheGround) {
    // The lower limit is moved along with the pitch, otherwise -60 could be clamped away.
    // Unhindered, the camera would sit at 1.5 - 6 * sin(60), about 3.7 below ground.
    rig.minPitch = rig.pitch = -60.f; // looking up from below
    frames(1);
    EXPECT_GE(camera().y, rig.groundHeight + rig.clearance - 1e-4f) << "without a ground collider";

    // One unit high and centred at -0.5, so its top surface is at height 0.
    block("ground", {0, -0.5f, 0}, {100, 1, 100});
    frames(60);
    EXPECT_GE(camera().y, rig.groundHeight + rig.clearance - 1e-4f);
    EXPECT_LT(distanceToFocus(), rig.distance) << "drawn in along the ray, not pushed along the ground";
}

TEST_F(CameraRigTest, FollowsTheBikeTheHeroRidesAndSwingsBehindIt) {
    SceneObject& bikeObject = engine.createObject("bike");
    auto& bike = bikeObject.addComponent<BikeController>();
    bikeObject.transform().setPosition({20, 0, 0});
    bikeObject.transform().setEulerAngles({0, 90, 0});
    frames(1);
    bike.mount(heroObject);
    // Checked before another frame runs: the followed object changes with the mounting itself,
    // while the camera takes time to swing round.
    EXPECT_EQ(rig.followed(), &bikeObject);
    frames(150);
    // The bike faces +X, so behind it is toward -X: 20 - 5.64 gives x of about 14.36.
    EXPECT_NEAR(camera().x, 20.f - rig.distance * std::cos(glm::radians(rig.pitch)), 0.05f)
        << "behind the bike";
    EXPECT_NEAR(camera().z, 0.f, 0.05f);
    bike.dismount();
    EXPECT_EQ(rig.followed(), &heroObject);
}

} // namespace
} // namespace sky
