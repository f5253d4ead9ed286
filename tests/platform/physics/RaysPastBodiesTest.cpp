#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sky {
namespace {

/// Posts along X and a wall at z 10, with a fighter (a body carrying a fist) and a kinematic
/// door between a ray from the origin along +Z and the wall.
struct Yard {
    Yard() {
        for (int i = 0; i < 12; ++i)
            box("post" + std::to_string(i), {-30.f - 3.f * static_cast<float>(i), 0, 0});
        box("wall", {0, 0, 10}).transform().setLocalScale({20, 4, 1});
        SceneObject& fighter = box("fighter", {0, 0, 4});
        fighter.addComponent<Body>().useGravity = false;
        box("fist", {0, 0, 3}).setParent(&fighter);
        box("door", {0, 0, 7}).addComponent<Body>().kinematic = true;
        engine.tick(0.02f);
    }
    SceneObject& box(const std::string& name, glm::vec3 at) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        return o;
    }
    SceneObject& named(std::string_view name) { return *engine.findByName(name); }
    /// The nearest hit past bodies and the nearest when a first ray that meets something under
    /// a body is cast again passing those: the two must agree.
    std::pair<std::string, std::string> hits() const {
        const auto past = world.raycastPastBodies({0, 0, 0}, {0, 0, 1}, 20.f);
        auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 20.f);
        auto underBody = [](const SceneObject& o) { return o.getComponentInParent<Body>() != nullptr; };
        if (hit && underBody(*hit->object)) hit = world.raycast({0, 0, 0}, {0, 0, 1}, 20.f, underBody);
        return {past ? past->object->name() : "", hit ? hit->object->name() : ""};
    }

    Engine engine;
    PhysicsWorld world{engine};
};

// What is under a body is passed by without a look while the step's layout holds; every change
// since the step that takes a collider out from under a body, or puts a fixed one in the way,
// must show in the next ray, before the step and after it.
TEST(RaysPastBodies, PassWhatIsUnderABodyAndSeeEveryChangeSinceTheStep) {
    struct Case {
        const char* what;
        std::function<void(Yard&)> change;
        const char* hit;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Yard&) {}, "wall"},
        {"the fist let go of", [](Yard& y) { y.named("fist").setParent(nullptr); }, "fist"},
        // A disabled body is still a body: what it holds is passed, though the step no longer carries it.
        {"the fighter's body disabled",
         [](Yard& y) { y.named("fighter").getComponent<Body>()->setEnabled(false); }, "wall"},
        {"the door's body disabled", [](Yard& y) { y.named("door").getComponent<Body>()->setEnabled(false); },
         "wall"},
        {"a post moved into the way",
         [](Yard& y) {
             y.named("post5").transform().setPosition({0, 0, 8});
         },
         "post5"},
        {"a post enabled in the way",
         [](Yard& y) {
             auto* post = y.named("post6").getComponent<BoxCollider>();
             post->setEnabled(false);
             y.engine.tick(0.02f);
             y.named("post6").transform().setPosition({0, 0, 9});
             y.engine.tick(0.02f);
             post->setEnabled(true);
         },
         "post6"},
        {"a collider enabled before the wall removed",
         [](Yard& y) {
             y.engine.destroy(y.named("post0"));
             y.engine.tick(0.f);
         },
         "wall"},
        {"the wall disabled", [](Yard& y) { y.named("wall").getComponent<BoxCollider>()->setEnabled(false); },
         ""},
        {"the wall removed",
         [](Yard& y) {
             y.engine.destroy(y.named("wall"));
             y.engine.tick(0.f);
         },
         ""},
        {"a post put under the fighter in the way",
         [](Yard& y) {
             y.named("post7").transform().setPosition({0, 0, 8});
             y.engine.tick(0.02f);
             y.named("post7").setParent(&y.named("fighter"));
         },
         "wall"},
    };
    for (const Case& c : cases) {
        Yard y;
        ASSERT_EQ(y.hits(), std::make_pair(std::string("wall"), std::string("wall"))) << c.what;
        c.change(y);
        EXPECT_EQ(y.hits(), std::make_pair(std::string(c.hit), std::string(c.hit)))
            << c.what << ", before the step";
        y.engine.tick(0.02f);
        EXPECT_EQ(y.hits(), std::make_pair(std::string(c.hit), std::string(c.hit)))
            << c.what << ", after the step";
    }
}

} // namespace
} // namespace sky
