#include "platform/core/Engine.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace sky {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(TransformTest, LeftHandedYUpConventions) {
    Engine engine;
    Transform& t = engine.createObject("camera").transform();
    t.setEulerAngles({0, 90, 0});
    expectNear(t.forward(), {1, 0, 0}); // a positive turn about up takes +Z toward +X
    t.setEulerAngles({30, 0, 0});
    EXPECT_LT(t.forward().y, 0.f); // a positive pitch looks down
    expectNear(t.eulerAngles(), {30, 0, 0});
    t.setEulerAngles({20, 40, 10});
    expectNear(t.eulerAngles(), {20, 40, 10});
}

TEST(TransformTest, ParentingKeepsOrResetsWorldPlacement) {
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(glm::vec3(2.f));
    SceneObject& child = engine.createObject("child");
    child.transform().setPosition({10, 0, 2});
    child.setParent(&parent, true);
    expectNear(child.transform().position(), {10, 0, 2});
    expectNear(child.transform().lossyScale(), {1, 1, 1});
    expectNear(child.transform().localPosition(), {-1, 0, 0});

    SceneObject& other = engine.createObject("other");
    other.transform().setLocalPosition({1, 0, 0});
    other.setParent(&parent, false);
    expectNear(other.transform().position(), {10, 0, -2});
}

TEST(TransformTest, LookAtAndRotateAround) {
    Engine engine;
    Transform& t = engine.createObject("camera").transform();
    t.setPosition({0, 0, -10});
    t.lookAt({0, 0, 0});
    expectNear(t.forward(), {0, 0, 1});
    t.rotateAround({0, 0, 0}, {0, 1, 0}, 90.f);
    expectNear(t.position(), {-10, 0, 0});
    expectNear(t.forward(), {1, 0, 0}); // still facing the pivot
}

// A new local position is written into the kept world placement at once; it must be the very
// placement a full working out gives, and the object's children must follow it.
TEST(TransformTest, AMovedChildIsPlacedAsAFreshOneWouldBe) {
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    parent.transform().setPosition({3, 1, -2});
    parent.transform().setEulerAngles({10, 70, 5});
    parent.transform().setLocalScale({2, 1, 3});
    SceneObject& moved = engine.createObject("moved", &parent);
    SceneObject& rider = engine.createObject("rider", &moved);
    rider.transform().setLocalPosition({0, 1, 0});
    EXPECT_NE(rider.transform().position(), glm::vec3(0.f)); // both placements now kept
    moved.transform().setLocalPosition({1, 2, 3});
    SceneObject& fresh = engine.createObject("fresh", &parent);
    fresh.transform().setLocalPosition({1, 2, 3});
    EXPECT_EQ(moved.transform().worldMatrix(), fresh.transform().worldMatrix());
    expectNear(rider.transform().position(), fresh.transform().transformPoint({0, 1, 0}));
    moved.transform().setPosition({7, 7, 7});
    expectNear(moved.transform().position(), {7, 7, 7});
    expectNear(parent.transform().inverseTransformPoint({7, 7, 7}), moved.transform().localPosition());
}

// The kit's poses set a part's position and rotation in one call; the part must be placed as if
// the two were set one after the other, and its children must follow, whether the part's world
// placement was kept at the time or already due to be worked out again.
TEST(TransformTest, APlacementSetAtOnceEqualsPositionAndRotationSetApart) {
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    parent.transform().setPosition({3, 1, -2});
    parent.transform().setEulerAngles({10, 70, 5});
    parent.transform().setLocalScale({2, 1, 3});
    const glm::quat turn = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, -1)));
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "placement kept" : "placement due");
        SceneObject& together = engine.createObject("together", &parent);
        SceneObject& rider = engine.createObject("rider", &together);
        rider.transform().setLocalPosition({0, 1, 0});
        SceneObject& apart = engine.createObject("apart", &parent);
        if (kept) {
            EXPECT_NE(rider.transform().position(), glm::vec3(0.f));
            EXPECT_NE(apart.transform().position(), glm::vec3(0.f));
        }
        const std::uint32_t riderChanges = rider.transform().changeCount();
        together.transform().setLocalPlacement({1, 2, 3}, turn);
        apart.transform().setLocalRotation(turn);
        apart.transform().setLocalPosition({1, 2, 3});
        for (int column = 0; column < 4; ++column)
            expectNear(glm::vec3(together.transform().worldMatrix()[column]),
                       glm::vec3(apart.transform().worldMatrix()[column]));
        expectNear(rider.transform().position(), apart.transform().transformPoint({0, 1, 0}));
        if (kept) {
            EXPECT_GT(rider.transform().changeCount(), riderChanges) << "the child was told";
        }
    }
}

// A level's root groups its objects without placing them anywhere: its children are placed by
// their local placement alone until the root itself is moved, turned or scaled, and by it again
// from then on.
TEST(TransformTest, ChildrenOfAGroupThatPlacesNothingFollowItOnceItMoves) {
    Engine engine;
    SceneObject& group = engine.createObject("group");
    SceneObject& child = engine.createObject("child", &group);
    child.transform().setLocalPosition({1, 2, 3});
    child.transform().setLocalEulerAngles({0, 90, 0});
    expectNear(child.transform().position(), {1, 2, 3});
    expectNear(child.transform().forward(), {1, 0, 0});

    group.transform().setLocalPosition({10, 0, 0});
    expectNear(child.transform().position(), {11, 2, 3});
    group.transform().setLocalEulerAngles({0, 90, 0});
    expectNear(child.transform().position(), {13, 2, -1});
    expectNear(child.transform().forward(), {0, 0, -1});
    group.transform().setLocalScale(glm::vec3(2.f));
    expectNear(child.transform().position(), {16, 4, -2});
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().setPosition({0, 1, 0});
    child.transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    expectNear(child.transform().position(), {0, 1, 0});
    expectNear(child.transform().forward(), {0, 0, 1});
    expectNear(child.transform().localPosition(), {0, 0.5f, -5});

    group.transform().setLocalScale(glm::vec3(1.f));
    group.transform().setLocalEulerAngles({0, 0, 0});
    group.transform().setLocalPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 0.5f, -5});
    child.transform().setPosition({1, 2, 3});
    child.transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    expectNear(child.transform().localPosition(), {1, 2, 3});
    expectNear(child.transform().forward(), {1, 0, 0});
}

TEST(TransformTest, MovingUnderOwnDescendantIsRefused) {
    Engine engine;
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b", &a);
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

} // namespace
} // namespace sky
