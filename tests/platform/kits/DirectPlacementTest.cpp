/*
 * Compares DirectPlacement with the Transform of the object it is bound to, under parents that are
 * absent, at the origin, moved, turned or nested. A placement is bound once, and check() is called
 * before it is used so that it takes account of the parents as they now are. Values are then read
 * through the placement and compared with the Transform, and set through it and read back from the
 * Transform. The second test reads one object's world position through another object's placement.
 */
#include "platform/kits/DirectPlacement.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace sky {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.f, 1e-4f) << what;
}

/// Reads agree with the object's Transform, and sets land where they were asked to in the world.
void expectAgrees(DirectPlacement& placement, SceneObject& object, const std::string& what) {
    placement.check();
    expectNear(placement.position(), object.transform().position(), what + ": position read");
    // Rotations are compared by where they send +Z, because a quaternion and its negative are the
    // same turn but differ term by term.
    expectNear(placement.rotation() * glm::vec3(0, 0, 1), object.transform().forward(),
               what + ": rotation read");
    placement.setPosition({1.f, 2.f, 3.f});
    expectNear(object.transform().position(), {1.f, 2.f, 3.f}, what + ": position set");
    // A quarter turn about Y carries +Z to +X, which is the forward direction expected below.
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    placement.setRotation(quarterTurn);
    expectNear(object.transform().forward(), {1.f, 0.f, 0.f}, what + ": rotation set");
}

TEST(DirectPlacementTest, ReadsAndSetsAreTheWorldsUnderEveryParentAndAfterEveryChange) {
    // Each case checks once with the parent as built, then changes the scene and checks again:
    // a placement that kept its first answer would read and set local values as world ones.
    const struct {
        const char* name;
        bool grouped;
        glm::vec3 groupAt;
        float groupYaw;
        // Alters the scene after the first round of checks, without binding the placement again.
        std::function<void(SceneObject& group, SceneObject& object, Engine& engine)> change;
    } cases[] = {
        {"no parent",
         false,
         {0, 0, 0},
         0.f,
         [](SceneObject&, SceneObject& o, Engine&) { o.setParent(nullptr); }},
        {"group at the origin, later moved",
         true,
         {0, 0, 0},
         0.f,
         [](SceneObject& g, SceneObject&, Engine&) {
             g.transform().setPosition({5, 0, 0});
         }},
        {"group at the origin, later turned",
         true,
         {0, 0, 0},
         0.f,
         [](SceneObject& g, SceneObject&, Engine&) {
             g.transform().setEulerAngles({0, 45, 0});
         }},
        {"moved group, later back at the origin",
         true,
         {0, 0, 7},
         0.f,
         [](SceneObject& g, SceneObject&, Engine&) {
             // The reverse of the cases above: the parent starts by mattering and ends by placing
             // nothing, so a conversion kept from before would now be wrong.
             g.transform().setPosition({0, 0, 0});
         }},
        {"turned group", true, {0, 0, 0}, 90.f, [](SceneObject&, SceneObject&, Engine&) {}},
        {"group whose own parent moves",
         true,
         {0, 0, 0},
         0.f,
         [](SceneObject& g, SceneObject&, Engine& e) {
             // The group's own local values stay at zero here and only its parent moves, so
             // looking at the direct parent's local placement is not enough.
             SceneObject& outer = e.createObject("outer");
             g.setParent(&outer);
             outer.transform().setPosition({0, 3, 0});
         }},
        {"put under a moved group",
         true,
         {0, 0, 0},
         0.f,
         [](SceneObject&, SceneObject& o, Engine& e) {
             SceneObject& other = e.createObject("other");
             other.transform().setPosition({-4, 0, 2});
             o.setParent(&other);
         }},
    };
    for (const auto& c : cases) {
        // A new engine for each case keeps objects of earlier cases out of the scene.
        Engine engine;
        SceneObject& group = engine.createObject("group");
        group.transform().setPosition(c.groupAt);
        group.transform().setEulerAngles({0, c.groupYaw, 0});
        SceneObject& object = engine.createObject("enemy", c.grouped ? &group : nullptr);
        // Off the group's origin, so that turning the group also moves the object: under a yaw of
        // 90 degrees, local (2, 0, 1) is (1, 0, -2) in the world.
        object.transform().setLocalPosition({2, 0, 1});
        DirectPlacement placement;
        placement.bind(object);
        expectAgrees(placement, object, std::string(c.name) + ", as built");
        c.change(group, object, engine);
        expectAgrees(placement, object, std::string(c.name) + ", after the change");
    }
}

TEST(DirectPlacementTest, AnotherObjectIsReadWhereItIsInTheWorld) {
    // The one read shares the reader's group or sits in another; either group may be moved.
    const struct {
        const char* name;
        bool sameGroup;
        // The second position has no influence on the object read when both objects share the
        // first group.
        glm::vec3 groupAt, otherGroupAt;
    } cases[] = {
        {"same group at the origin", true, {0, 0, 0}, {0, 0, 0}},
        {"same moved group", true, {3, 0, 1}, {0, 0, 0}},
        {"other group, moved", false, {0, 0, 0}, {4, 0, -2}},
        {"other group at the origin", false, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Engine engine;
        SceneObject& group = engine.createObject("group");
        group.transform().setPosition(c.groupAt);
        SceneObject& otherGroup = engine.createObject("other group");
        otherGroup.transform().setPosition(c.otherGroupAt);
        SceneObject& reader = engine.createObject("reader", &group);
        SceneObject& read = engine.createObject("read", c.sameGroup ? &group : &otherGroup);
        // With the other group at (4, 0, -2) this local place is (5, 0, 0) in the world, while
        // taking it for a world position would give (1, 0, 2).
        read.transform().setLocalPosition({1, 0, 2});
        DirectPlacement readerPlacement, readPlacement;
        readerPlacement.bind(reader);
        readPlacement.bind(read);
        // The reader is checked before it is asked about the other placement, which has been bound
        // but not checked itself.
        readerPlacement.check();
        expectNear(readerPlacement.positionOf(readPlacement), read.transform().position(), c.name);
    }
}

} // namespace
} // namespace sky
