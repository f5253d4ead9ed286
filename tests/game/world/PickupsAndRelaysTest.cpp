/*
 * Runs one small JSON level with a star pickup, a trigger zone wired to a counter, a draggable
 * object and an animated one, and checks each behaviour by moving objects or the pointer and
 * stepping frames. The counter is a component of the test itself, registered beside the game's
 * components so that the level can name it. The visitor starts far from the pickup and the zone,
 * and tests teleport it into them to cause contacts. A thrown object is made from a template and
 * not placed in the level.
 */
#include "game/GameComponents.h"
#include "game/world/AnimationController.h"
#include "game/world/RotateController.h"
#include "game/world/StarRotation.h"
#include "game/world/ThrowObject.h"
#include "game/world/TriggerEventHandler.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonTemplate.h"
#include "tests/support/GameDataFolder.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

/// Counts the relayed trigger events it is wired to.
class RelayCounter : public Component {
  public:
    int entered = 0, stayed = 0, left = 0;
    // The names given here are what the "operation" entries in the level's JSON refer to, so the
    // two must match.
    static void describe(ComponentDescription<RelayCounter>& d) {
        d.operation("Entered", &RelayCounter::Entered)
            .operation("Stayed", &RelayCounter::Stayed)
            .operation("Left", &RelayCounter::Left);
    }
    void Entered() { ++entered; }
    void Stayed() { ++stayed; }
    void Left() { ++left; }
};

constexpr const char* kLevel = R"({"objects": [
    {"name": "Pickup", "position": [0, 0, 10], "children": [
        {"name": "Star", "components": [{"type": "SphereCollider", "radius": 0.5},
                                        {"type": "StarRotation", "starHitSound": "Sounds/A"}]}]},
    {"name": "Zone", "position": [0, 0, -10], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        {"type": "TriggerEventHandler",
         "Enter": [{"target": "Door", "component": "RelayCounter", "operation": "Entered"}],
         "Stay": [{"target": "Door", "component": "RelayCounter", "operation": "Stayed"}],
         "Exit": [{"target": "Door", "component": "RelayCounter", "operation": "Left"}]}]},
    {"name": "Door", "components": [{"type": "RelayCounter"}]},
    {"name": "Visitor", "position": [20, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.5}]},
    {"name": "Turner", "components": [{"type": "RotateController"}]},
    {"name": "Dancer", "components": [{"type": "Animator"}, {"type": "AnimationController"}]}]})";

// The level names RelayCounter as a component type, so the type has to be registered together with
// the game's own.
void registerWithCounter(ComponentRegistry& registry) {
    registerGameComponents(registry);
    registry.add<RelayCounter>("RelayCounter");
}

class PickupsAndRelaysTest : public ::testing::Test {
  protected:
    // An eighth is exact in binary, so eight frames add up to one second without rounding.
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        data.write("scenes.json", R"({"scenes": ["Level"]})");
        data.write("scenes/Level.json", kLevel);
        data.writeSound("Sounds/A", 1.0);
        data.write("resources/Rock.json", R"({"name": "Rock", "components": [{"type": "ThrowObject"}]})");
        ASSERT_TRUE(runtime.start("Level"));
        runtime.frames(1);
    }
    SceneObject* find(const std::string& name) { return runtime.engine().findByName(name, true); }
    // Names of the clips that have a voice at this moment. The cast to a reference throws if the
    // runtime's audio output is of another type.
    std::vector<std::string> playing() {
        std::vector<std::string> names;
        for (const auto& v : dynamic_cast<const SilentAudioOutput&>(runtime->audio().output()).voices())
            names.push_back(v.voice.clip->name);
        return names;
    }
    // Sets the position in one jump, with no travel between, so the visitor touches nothing on the
    // way. The frames after it let the contact be noticed.
    void moveVisitor(glm::vec3 to, int frames = 1) {
        find("Visitor")->transform().setPosition(to);
        runtime.frames(frames);
    }
    RelayCounter& door() { return *find("Door")->getComponent<RelayCounter>(); }
    Input& input() { return runtime->input(); }

    // The runtime is given the folder's path, so the folder must be declared first: members are
    // built in this order and destroyed in reverse.
    fixtures::GameDataFolder data;
    fixtures::TestRuntime runtime{
        {.gameData = data.path(), .registerComponents = registerWithCounter, .frameSeconds = kFrame}};
};

TEST_F(PickupsAndRelaysTest, AStarSpinsAndAnyContactTakesTheWholePickupWithItsSound) {
    const float before = find("Star")->transform().eulerAngles().z;
    runtime.frames(1); // an eighth of a second at 300 degrees a second
    EXPECT_NEAR(find("Star")->transform().eulerAngles().z - before, 37.5f, 1e-3f);
    EXPECT_TRUE(playing().empty());
    // The centres are 0.5 apart and the radii add up to 1, so the two spheres overlap.
    moveVisitor({0, 0, 10.5f}); // untagged: anything counts
    runtime.frames(1);
    // The star's contact removes its parent too, and the sound plays on although the object that
    // asked for it is gone.
    EXPECT_EQ(find("Pickup"), nullptr);
    EXPECT_EQ(find("Star"), nullptr);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/A"});
}

TEST_F(PickupsAndRelaysTest, TheRelaysHearOnlyTheHero) {
    // The first pass is made without a tag: the visitor enters the zone, stays and leaves, and no
    // relay may fire.
    moveVisitor({0, 0, -10}, 3);
    moveVisitor({20, 0, 0});
    EXPECT_EQ(door().entered + door().stayed + door().left, 0);
    // The tag is set while the visitor is outside, so the next move is a fresh entry that counts
    // exactly once.
    find("Visitor")->setTag("Player");
    moveVisitor({0, 0, -10}, 3);
    EXPECT_EQ(door().entered, 1);
    EXPECT_GE(door().stayed, 2);
    EXPECT_EQ(door().left, 0);
    moveVisitor({20, 0, 0});
    EXPECT_EQ(door().left, 1);
    EXPECT_EQ(door().entered, 1);
}

TEST_F(PickupsAndRelaysTest, ADragTurnsByADegreeAPixelAndAStillClickNotAtAll) {
    Transform& turner = find("Turner")->transform();
    // The pointer rests away from the origin on purpose: if the press measured its drag from zero,
    // this click would turn the object by 100 degrees.
    input().setPointerPosition({100, 100});
    input().pressPointer(0);
    runtime.frames(1);
    input().releasePointer(0);
    runtime.frames(1);
    EXPECT_NEAR(turner.eulerAngles().y, 0.f, 1e-4f);
    input().pressPointer(0);
    runtime.frames(1);
    // The turn follows the sideways motion since the last frame: 10 + 5 + 0 + 15 = 30 degrees.
    // Adding the distance from the press on every frame would give 10 + 15 + 15 + 30 = 70. The 3
    // pixels upward must have no effect.
    for (float step : {10.f, 5.f, 0.f, 15.f}) {
        input().movePointer({step, 3.f});
        runtime.frames(1);
    }
    input().releasePointer(0);
    runtime.frames(1);
    EXPECT_NEAR(turner.eulerAngles().y, 30.f, 1e-3f);
    // Dragging right turns +Z toward +X.
    EXPECT_GT(turner.forward().x, 0.f);
    EXPECT_EQ(find("Turner")->getComponent<RotateController>()->startPos, glm::vec2(0.f));
}

TEST_F(PickupsAndRelaysTest, AThrownObjectFliesTwentyUnitsAlongItsOwnForwardAndIsThenRemoved) {
    const auto rock = runtime->resources().get<ObjectTemplate>("Rock");
    // A quarter turn about the up axis takes +Z to +X, so the flight shows in x, from 1 to 21,
    // while z keeps its 3.
    const glm::quat facingX = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    const Ref<SceneObject> thrown = runtime.engine().instantiate(*rock, {1, 2, 3}, facingX);
    runtime.frames(8); // a second of game time, flying from its start frame on
    ASSERT_TRUE(thrown);
    EXPECT_NEAR(thrown->transform().position().x, 21.f, 1e-3f);
    EXPECT_NEAR(thrown->transform().position().z, 3.f, 1e-4f);
    // The object is still there after a full second and goes in the ninth frame, which turns the
    // reference false.
    runtime.frames(1);
    EXPECT_FALSE(thrown);
}

TEST_F(PickupsAndRelaysTest, TheAnimationButtonsSetTheirTriggers) {
    auto& controller = *find("Dancer")->getComponent<AnimationController>();
    const auto& animator = *find("Dancer")->getComponent<Animator>();
    // The level's JSON names no animator for the controller, so it must have found the one on its
    // own object.
    EXPECT_EQ(controller.animator.get(), &animator);
    controller.go();
    EXPECT_TRUE(animator.isTriggerSet("go"));
    EXPECT_FALSE(animator.isTriggerSet("back"));
    controller.back();
    EXPECT_TRUE(animator.isTriggerSet("back"));
}

} // namespace
} // namespace sky::test
