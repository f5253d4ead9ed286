/*
 * Checks the axis-aligned world boxes that renderers report, given as a centre and half sizes.
 * Plain mesh renderers are tried under scale and rotation, and a skinned one has its box gathered
 * from its bones. Objects are placed in a bare Engine, which is ticked just once, after a bone is
 * destroyed.
 */
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// One distance covers all three axes; the actual vector is printed because the distance alone
// would not say which axis is off.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.f, 1e-5f)
        << actual.x << " " << actual.y << " " << actual.z;
}

class RendererBoundsTest : public ::testing::Test {
  protected:
    SceneObject& placed(const std::string& name, glm::vec3 at, glm::vec3 scale = glm::vec3(1.f),
                        glm::vec3 euler = glm::vec3(0.f)) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        o.transform().setLocalEulerAngles(euler);
        return o;
    }
    Engine engine;
};

TEST_F(RendererBoundsTest, AShapesBoxFollowsItsPlaceScaleAndTurn) {
    const struct {
        MeshShape shape;
        glm::vec3 scale, euler, extents;
    } cases[] = {
        {MeshShape::Box, {2, 1, 1}, {0, 0, 0}, {1, 0.5f, 0.5f}},
        {MeshShape::Box, {2, 1, 1}, {0, 0, 90}, {0.5f, 1, 0.5f}},
        {MeshShape::Capsule, {1, 1, 1}, {90, 0, 0}, {0.5f, 0.5f, 1}},
        {MeshShape::Plane, {4, 1, 4}, {0, 0, 0}, {2, 0, 2}},
        // Turned 45 degrees, a unit box's box is the square's diagonal wide.
        {MeshShape::Box, {1, 1, 1}, {0, 45, 0}, {std::sqrt(0.5f), 0.5f, std::sqrt(0.5f)}},
    };
    // A box scaled to {2, 1, 1} has half sizes {1, 0.5, 0.5}; 90 degrees about Z swaps the first
    // two. The capsule, a unit tall each way, lies along Z after 90 degrees about X.
    for (const auto& c : cases) {
        auto& renderer = placed("shape", {1, 2, 3}, c.scale, c.euler).addComponent<MeshRenderer>();
        renderer.mesh = c.shape;
        const Bounds bounds = renderer.worldBounds();
        expectNear(bounds.center, {1, 2, 3});
        expectNear(bounds.extents, c.extents);
    }
}

TEST_F(RendererBoundsTest, ASkinnedBodysBoxHoldsEveryBoneThatIsStillThere) {
    SceneObject& root = placed("creature", {0, 0, -1});
    auto& body = root.addComponent<SkinnedMeshRenderer>();
    // With no bones the box shrinks to a point at the object's own place.
    expectNear(body.worldBounds().center, {0, 0, -1});
    expectNear(body.worldBounds().extents, {0, 0, 0});

    SceneObject& torso = placed("torso", {0, 1, -1});
    SceneObject& head = placed("head", {0, 2.5f, -1});
    SceneObject& tail = placed("tail", {0, 0, -5});
    // Parenting keeps the world place: the torso stays at z -1 under a root that is itself at z
    // -1, as the expected centre needs.
    torso.setParent(&root);
    head.setParent(&root);
    body.bones = {&torso, &head, &tail};
    body.boneShapes = {MeshShape::Capsule, MeshShape::Sphere}; // the tail has no shape
    Bounds bounds = body.worldBounds();
    // The torso capsule spans y 0 to 2 and the head sphere 2 to 3, so together 0 to 3: centre 1.5,
    // half height 1.5. The tail adds nothing, or the box would stretch to z -5.
    expectNear(bounds.center, {0, 1.5f, -1});
    expectNear(bounds.extents, {0.5f, 1.5f, 0.5f});

    // The head stays listed in body.bones; after the tick it must be left out, which leaves the
    // torso's 0 to 2.
    engine.destroy(head);
    engine.tick(0.02f);
    bounds = body.worldBounds();
    expectNear(bounds.center, {0, 1, -1});
    expectNear(bounds.extents, {0.5f, 1, 0.5f});
}

} // namespace
} // namespace sky
