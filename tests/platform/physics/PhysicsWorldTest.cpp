#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

/// Writes every contact and trigger report it receives as "object:report:other".
class Listener : public Component {
  public:
    std::vector<std::string>* events = nullptr;
    std::function<void()> onEnter;

  protected:
    void onContact(const Contact& c) override { note("contact", *c.other); }
    void onTriggerEnter(SceneObject& other) override {
        note("enter", other);
        if (onEnter) onEnter();
    }
    void onTriggerStay(SceneObject& other) override { note("stay", other); }
    void onTriggerExit(SceneObject& other) override { note("exit", other); }

  private:
    void note(const std::string& report, SceneObject& other) {
        events->push_back(object().name() + ":" + report + ":" + other.name());
    }
};

/// An engine with a physics world whose boxes write what they hear to events.
struct Scene {
    SceneObject& box(const std::string& name, glm::vec3 at, bool trigger = false) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().isTrigger = trigger;
        o.addComponent<Listener>().events = &events;
        return o;
    }
    void step() { engine.tick(0.02f); }
    std::vector<std::string> take() { return std::exchange(events, {}); }
    SceneObject& named(std::string_view name) { return *engine.findByName(name); }

    Engine engine;
    PhysicsWorld world{engine};
    std::vector<std::string> events;
};

class PhysicsWorldTest : public ::testing::Test, protected Scene {};

TEST_F(PhysicsWorldTest, SolidContactIsReportedToBothObjectsOnceWhenItBegins) {
    box("a", {0, 0, 0});
    SceneObject& b = box("b", {5, 0, 0});
    step();
    EXPECT_TRUE(take().empty());
    b.transform().setPosition({0.5f, 0, 0});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:contact:b", "b:contact:a"}));
    step();
    step();
    EXPECT_TRUE(take().empty());
    b.transform().setPosition({5, 0, 0});
    step();
    b.transform().setPosition({0.5f, 0, 0});
    step();
    EXPECT_EQ(take().size(), 2u) << "a new touch after a separation is a new contact";
}

TEST_F(PhysicsWorldTest, ContactCarriesPointAndNormalFacingTheReceiver) {
    struct Keeper : Component {
        Contact last;
        void onContact(const Contact& c) override { last = c; }
    };
    SceneObject& a = engine.createObject("a");
    a.addComponent<BoxCollider>();
    auto& keeper = a.addComponent<Keeper>();
    SceneObject& ground = engine.createObject("ground");
    ground.transform().setPosition({0, -0.9f, 0});
    ground.addComponent<BoxCollider>();
    step();
    ASSERT_EQ(keeper.last.other, &ground);
    EXPECT_NEAR(keeper.last.normal.y, 1.f, 1e-5f);
    EXPECT_NEAR(keeper.last.point.y, -0.4f, 1e-5f);
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterStayExitInOrder) {
    box("zone", {0, 0, 0}, true);
    SceneObject& hero = box("hero", {5, 0, 0});
    step();
    hero.transform().setPosition({0.2f, 0, 0});
    step();
    step();
    hero.transform().setPosition({5, 0, 0});
    step();
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"zone:enter:hero", "hero:enter:zone", "zone:stay:hero",
                                                "hero:stay:zone", "zone:exit:hero", "hero:exit:zone"}));
}

TEST_F(PhysicsWorldTest, DisablingRemovingOrDeactivatingEndsATriggerPairWithItsExit) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&, Engine&)> end;
        std::vector<std::string> heard;
    };
    const std::vector<std::string> both = {"zone:exit:hero", "hero:exit:zone"};
    const std::vector<Case> cases = {
        {"collider disabled",
         [](SceneObject& z, Engine&) { z.getComponent<BoxCollider>()->setEnabled(false); }, both},
        {"object deactivated", [](SceneObject& z, Engine&) { z.setActive(false); }, {"hero:exit:zone"}},
        // The collider goes before the listener, which hears the exit as its object goes.
        {"object removed", [](SceneObject& z, Engine& e) { e.destroy(z); }, both},
    };
    for (const Case& c : cases) {
        SceneObject& zone = box("zone", {0, 0, 0}, true);
        SceneObject& hero = box("hero", {0.2f, 0, 0});
        step();
        take();
        Ref<SceneObject> left = &zone;
        c.end(zone, engine);
        engine.tick(0.f); // removals happen at the end of a frame
        EXPECT_EQ(take(), c.heard) << c.what;
        step();
        EXPECT_TRUE(take().empty()) << c.what;
        engine.destroy(hero);
        if (left) engine.destroy(*left);
        engine.tick(0.f);
        take();
    }
}

TEST_F(PhysicsWorldTest, DisabledCollidersAndInactiveObjectsTakeNoPart) {
    SceneObject& a = box("a", {0, 0, 0});
    a.getComponent<BoxCollider>()->setEnabled(false);
    SceneObject& b = box("b", {0.3f, 0, 0}, true);
    b.setActive(false);
    box("c", {-0.3f, 0, 0}, true);
    step();
    EXPECT_TRUE(take().empty()) << "c is a trigger alone: its neighbours are off";
    a.getComponent<BoxCollider>()->setEnabled(true);
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"c:enter:a", "a:enter:c"}));
}

TEST_F(PhysicsWorldTest, DisablingThePartnerDuringEnterSkipsItsPendingReports) {
    SceneObject& zone = box("zone", {0, 0, 0}, true);
    SceneObject& hero = box("hero", {0.2f, 0, 0});
    zone.getComponent<Listener>()->onEnter = [&] { hero.setActive(false); };
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"zone:enter:hero", "zone:exit:hero"}))
        << "the hero's components are inactive, so only the zone hears the exit";
}

TEST_F(PhysicsWorldTest, SpheresAndBoxesOverlapByTheirShapes) {
    SceneObject& ball = engine.createObject("ball");
    ball.addComponent<SphereCollider>().radius = 1.f;
    ball.addComponent<Listener>().events = &events;
    SceneObject& b = box("b", {1.6f, 1.2f, 0}); // box corner at (1.1, 0.7): 1.3 from the centre
    step();
    EXPECT_TRUE(take().empty());
    b.transform().setPosition({1.3f, 0, 0});
    step();
    EXPECT_EQ(take().size(), 2u);
}

TEST_F(PhysicsWorldTest, RaysFindTheNearestSolidColliderAndFollowTheIgnoreRule) {
    box("near", {0, 0, 3});
    box("far", {0, 0, 6});
    box("zone", {0, 0, 1.5f}, true);
    auto hit = world.raycast({0, 0, 0}, {0, 0, 2}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "near") << "triggers are passed through";
    EXPECT_NEAR(hit->distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-5f);

    hit = world.raycast({0, 0, 0}, {0, 0, 1}, 10.f, [](const SceneObject& o) { return o.name() == "near"; });
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "far");

    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 2.4f)) << "beyond the maximum distance";
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, 10.f)) << "behind the origin";
    EXPECT_FALSE(world.raycast({0, 0, 3}, {0, 0, 1}, 2.f)) << "starting inside 'near', 'far' is too far";
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 10.f)) << "no direction";
}

TEST_F(PhysicsWorldTest, RaysHitSpheres) {
    SceneObject& ball = engine.createObject("ball");
    ball.transform().setPosition({0, 0, 5});
    ball.addComponent<SphereCollider>().radius = 1.f;
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.f, 1e-5f);
    EXPECT_FALSE(world.raycast({0, 1.5f, 0}, {0, 0, 1}, 10.f));
}

TEST_F(PhysicsWorldTest, BodiesFallAndComeToRestOnSolidGround) {
    SceneObject& ground = engine.createObject("ground");
    ground.transform().setLocalScale({20, 1, 20});
    ground.addComponent<BoxCollider>();
    SceneObject& crate = engine.createObject("crate");
    crate.transform().setPosition({0, 3, 0});
    crate.addComponent<BoxCollider>();
    auto& body = crate.addComponent<Body>();
    for (int i = 0; i < 100; ++i)
        step();
    EXPECT_NEAR(crate.transform().position().y, 1.f, 1e-3f);
    EXPECT_TRUE(body.grounded());
    EXPECT_FLOAT_EQ(body.velocity.y, 0.f);

    body.velocity = {2, 0, 0};
    body.useGravity = false;
    body.kinematic = true;
    step();
    EXPECT_FLOAT_EQ(crate.transform().position().x, 0.f) << "a kinematic body is left to its code";
    body.kinematic = false;
    step();
    EXPECT_NEAR(crate.transform().position().x, 0.04f, 1e-5f);
}

TEST_F(PhysicsWorldTest, ABodyMovingIntoASolidReportsTheContactThoughItIsPushedApart) {
    box("wall", {0, 0, 0});
    SceneObject& mover = box("mover", {3, 0, 0});
    auto& body = mover.addComponent<Body>();
    body.useGravity = false;
    body.velocity = {-20, 0, 0};
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_NEAR(mover.transform().position().x, 1.f, 1e-4f) << "held at the wall";
    EXPECT_EQ(take(), (std::vector<std::string>{"wall:contact:mover", "mover:contact:wall"}))
        << "once, though it is pushed out at every step";
}

// A step that finds a body merely moved places its volume's centre alone; one grown since, even
// where a ray has already seen the new size, is sized anew.
TEST_F(PhysicsWorldTest, ABodyGrownSinceTheLastStepMeetsWhatItsNewSizeReaches) {
    box("zone", {3, 0, 0}, true);
    SceneObject& crate = box("crate", {0, 0, 0});
    crate.addComponent<Body>().useGravity = false;
    for (int i = 0; i < 3; ++i)
        step();
    EXPECT_TRUE(take().empty());
    for (const bool rayBetween : {false, true}) {
        crate.transform().setLocalScale({7, 1, 1});
        if (rayBetween) (void)world.raycast({0, 5, 0}, {0, -1, 0}, 10.f);
        crate.transform().setPosition({0, 0, 0.01f});
        step();
        EXPECT_EQ(take(), (std::vector<std::string>{"zone:enter:crate", "crate:enter:zone"})) << rayBetween;
        crate.transform().setLocalScale({1, 1, 1});
        step();
        take();
    }
}

// A body's pairs are found where its pushes leave it: one lifted out of the ground into a slab
// just above touches both, the slab looked at (enabled first) before the push that takes it there.
TEST_F(PhysicsWorldTest, ABodyPushedOutOfOneSolidIntoAnotherTouchesBoth) {
    box("slab", {0, 1.45f, 0});
    box("ground", {0, -0.5f, 0});
    SceneObject& mover = box("mover", {0, 0.4f, 0});
    mover.addComponent<Body>().useGravity = false;
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"slab:contact:mover", "mover:contact:slab",
                                                "ground:contact:mover", "mover:contact:ground"}));
}

// Two bodies flying at each other, one of them a trigger, with nothing fixed near: the pair is
// among moving volumes alone, and must begin and end at the very steps the two meet and part.
TEST_F(PhysicsWorldTest, TwoBodiesInFlightMeetAndPartAtTheStepsTheyOverlap) {
    auto fly = [](SceneObject& o, float speed) {
        auto& body = o.addComponent<Body>();
        body.useGravity = false;
        body.velocity = {speed, 0, 0};
    };
    fly(box("shot", {0, 0, 0}), 10);
    fly(box("zone", {3.05f, 0, 0}, true), -5);
    std::vector<std::string> seen;
    for (int n = 1; n <= 15; ++n) {
        step();
        for (const std::string& e : take())
            if (e.starts_with("zone:")) seen.push_back(std::to_string(n) + " " + e);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"7 zone:enter:shot", "8 zone:stay:shot", "9 zone:stay:shot",
                                              "10 zone:stay:shot", "11 zone:stay:shot", "12 zone:stay:shot",
                                              "13 zone:stay:shot", "14 zone:exit:shot"}));
}

// The step keeps, for each moving collider, the fixed ones near it, and looks again only as it
// leaves them behind: a body crossing a long row must still meet every one in turn, and one
// put far away by its code must meet what stands there.
TEST_F(PhysicsWorldTest, ABodyTravellingFarMeetsEachColliderOnItsWay) {
    for (int i = 0; i < 30; ++i)
        box("gate" + std::to_string(i), {2.f * static_cast<float>(i) + 2.f, 0, 0}, true);
    box("wall", {62, 0, 0});
    box("crate", {-40, 0, 0});
    SceneObject& mover = engine.createObject("mover");
    mover.addComponent<SphereCollider>().radius = 0.25f;
    auto& body = mover.addComponent<Body>();
    body.useGravity = false;
    body.velocity = {5, 0, 0};
    for (int i = 0; i < 700; ++i)
        step();
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        const std::string gate = "gate" + std::to_string(i);
        expected.push_back(gate + ":enter:mover");
        expected.push_back(gate + ":exit:mover");
    }
    expected.push_back("wall:contact:mover");
    std::vector<std::string> heard;
    for (const std::string& e : take())
        if (e.find(":stay:") == std::string::npos) heard.push_back(e);
    EXPECT_EQ(heard, expected);
    EXPECT_NEAR(mover.transform().position().x, 61.25f, 1e-4f) << "held at the wall";

    body.velocity = {};
    mover.transform().setPosition({-40.5f, 0, 0});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"crate:contact:mover"}));
    EXPECT_NEAR(mover.transform().position().x, -40.75f, 1e-4f) << "pushed out of the crate";
}

// A body moves once per step by its fall and its pushes together; one that rides on another
// moving body is placed after its carrier has moved, whichever of them was enabled first.
TEST_F(PhysicsWorldTest, ABodyCarriedByAMovingBodyComesToRestWhereItsCarrierTookIt) {
    box("ground", {0, 0, 0}).transform().setLocalScale({40, 1, 40});
    SceneObject& rider = box("rider", {0, 3, 0});
    auto& riderBody = rider.addComponent<Body>();
    SceneObject& carrier = engine.createObject("carrier");
    auto& carrierBody = carrier.addComponent<Body>();
    carrierBody.useGravity = false;
    carrierBody.velocity = {2, 0, 0};
    rider.setParent(&carrier);
    for (int i = 0; i < 100; ++i)
        step();
    EXPECT_NEAR(rider.transform().position().y, 1.f, 1e-3f);
    EXPECT_NEAR(rider.transform().position().x, 4.f, 1e-3f) << "two seconds at 2 units a second";
    EXPECT_TRUE(riderBody.grounded());
}

// Colliders that stand still are kept from step to step; each way one of them can change must
// show in the very next ray and step. A crate rests on wide ground among posts (enough for the
// ground to be set apart as wide), post0 alone on its right; the change puts something beside
// the crate, where a ray from above, at x 0.8, meets the ground until then.
TEST(PhysicsWorldKeptColliders, AChangedStandingColliderShowsInTheNextRayAndStep) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::vector<std::string> heard;
        const char* rayHits; // nothing when empty
        bool grounded;
    };
    const std::vector<std::string> besideCrate = {"post0:contact:crate", "crate:contact:post0"};
    const std::vector<Case> cases = {
        {"moved",
         [](Scene& t) {
             t.named("post0").transform().setPosition({0.8f, 0.5f, 0});
         },
         besideCrate, "post0", true},
        {"scaled",
         [](Scene& t) {
             t.named("post0").transform().setLocalScale({40, 1, 1});
         },
         besideCrate, "post0", true},
        {"turned, its volume off its origin",
         [](Scene& t) {
             SceneObject& post = t.named("post0");
             auto* collider = post.getComponent<BoxCollider>();
             collider->setEnabled(false);
             collider->centre = {0, 0, 19.2f};
             collider->setEnabled(true);
             t.step();
             t.take();
             post.transform().setEulerAngles({0, -90, 0});
         },
         {"crate:contact:post0", "post0:contact:crate"}, // enabled again, so after the crate
         "post0",
         true},
        {"its parent moved",
         [](Scene& t) {
             SceneObject& shed = t.engine.createObject("shed");
             t.named("post0").setParent(&shed);
             t.step();
             t.take();
             shed.transform().setPosition({-19.2f, 0, 0});
         },
         besideCrate, "post0", true},
        {"added",
         [](Scene& t) {
             t.box("newcomer", {0.8f, 0.5f, 0});
         },
         {"crate:contact:newcomer", "newcomer:contact:crate"},
         "newcomer",
         true},
        {"resized while disabled",
         [](Scene& t) {
             auto* collider = t.named("post0").getComponent<BoxCollider>();
             collider->setEnabled(false);
             collider->size = {40, 1, 1};
             collider->setEnabled(true);
         },
         {"crate:contact:post0", "post0:contact:crate"}, // enabled again, so after the crate
         "post0",
         true},
        {"removed",
         [](Scene& t) {
             t.engine.destroy(t.named("ground"));
             t.engine.tick(0.f); // gone as the frame ends, with no step in it
         },
         {},
         "",
         false},
        {"disabled",
         [](Scene& t) { t.named("ground").getComponent<BoxCollider>()->setEnabled(false); },
         {},
         "",
         false},
    };
    for (const Case& c : cases) {
        Engine fresh;
        Scene t;
        t.box("ground", {0, -0.5f, 0}).transform().setLocalScale({100, 1, 100});
        for (int i = 0; i < 10; ++i)
            t.box("post" + std::to_string(i), {i == 0 ? 20.f : -20.f - 2.f * static_cast<float>(i), 0.5f, 0});
        SceneObject& crate = t.box("crate", {0, 0.5f, 0});
        auto& body = crate.addComponent<Body>();
        for (int i = 0; i < 5; ++i)
            t.step();
        t.take();
        ASSERT_EQ(t.world.raycast({0.8f, 5, 0}, {0, -1, 0}, 10.f)->object, &t.named("ground")) << c.what;

        c.change(t);
        const auto hit = t.world.raycast({0.8f, 5, 0}, {0, -1, 0}, 10.f);
        EXPECT_EQ(hit ? hit->object->name() : "", c.rayHits) << c.what << ", before the step";
        t.step();
        EXPECT_EQ(t.take(), c.heard) << c.what;
        EXPECT_EQ(body.grounded(), c.grounded) << c.what;
        const auto after = t.world.raycast({0.8f, 5, 0}, {0, -1, 0}, 10.f);
        EXPECT_EQ(after ? after->object->name() : "", c.rayHits) << c.what << ", after the step";
    }
}

// A body at rest on the ground is left where it is from step to step; whatever its step reads
// must set it going again at once, and it keeps touching the ground meanwhile.
TEST(PhysicsWorldResting, ARestingBodyMovesAgainAsSoonAsItsStepWouldChange) {
    struct Case {
        const char* what;
        std::function<void(Scene&, Body&)> change;
        glm::vec3 after; // where the crate is a step later
    };
    const std::vector<Case> cases = {
        {"nothing", [](Scene&, Body&) {}, {0, 1, 0}},
        {"given a velocity",
         [](Scene&, Body& b) {
             b.velocity = {5, 0, 0};
         },
         {0.1f, 1, 0}},
        {"lifted",
         [](Scene& t, Body&) {
             t.named("crate").transform().setPosition({0, 3, 0});
         },
         {0, 2.996f, 0}},
        {"its carrier moved",
         [](Scene& t, Body&) {
             t.named("crate").parent()->transform().setPosition({0, 2, 0});
         },
         {0, 2.996f, 0}},
        {"gravity turned up", [](Scene& t, Body&) { t.world.gravity = 1000.f; }, {0, 1, 0}},
        {"the ground gone", [](Scene& t, Body&) { t.named("ground").setActive(false); }, {0, 0.996f, 0}},
    };
    for (const Case& c : cases) {
        Scene t;
        t.box("ground", {0, 0, 0}).transform().setLocalScale({40, 1, 40});
        SceneObject& holder = t.engine.createObject("holder");
        SceneObject& crate = t.box("crate", {0, 1.2f, 0});
        crate.setParent(&holder);
        auto& body = crate.addComponent<Body>();
        for (int i = 0; i < 100; ++i)
            t.step();
        ASSERT_TRUE(body.grounded()) << c.what;
        EXPECT_EQ(t.take(), (std::vector<std::string>{"ground:contact:crate", "crate:contact:ground"}))
            << c.what;
        const float y = crate.transform().position().y;
        t.step();
        EXPECT_EQ(crate.transform().position().y, y) << c.what << ": at rest";

        c.change(t, body);
        t.step();
        const glm::vec3 at = crate.transform().position();
        EXPECT_NEAR(at.x, c.after.x, 1e-3f) << c.what;
        EXPECT_NEAR(at.y, c.after.y, 1e-3f) << c.what;
        EXPECT_EQ(body.grounded(), c.after.y < 1.001f && c.after.y > 0.999f) << c.what;
        EXPECT_TRUE(t.take().empty()) << c.what << ": no second contact";
    }
}

// Rays take the step's layout of the colliders that stand still and look at the moving ones
// where they are now: each must be found wherever it is.
TEST_F(PhysicsWorldTest, RaysFindCollidersFarAlongXAndThoseMovedSinceTheStep) {
    for (int i = 0; i < 40; ++i)
        box("post" + std::to_string(i), {10.f * static_cast<float>(i), 0, 0});
    box("wide", {0, -5, 0}).transform().setLocalScale({1000, 1, 1});
    SceneObject& walker = box("walker", {0, 0, 50});
    walker.addComponent<Body>().useGravity = false;
    SceneObject& shed = engine.createObject("shed");
    step();

    auto hitAt = [&](glm::vec3 from, glm::vec3 direction) {
        const auto hit = world.raycast(from, direction, 20.f);
        return hit ? hit->object->name() : "";
    };
    EXPECT_EQ(hitAt({390, 5, 0}, {0, -1, 0}), "post39") << "far along X";
    EXPECT_EQ(hitAt({-300, 0, 0}, {0, -1, 0}), "wide") << "wide";
    walker.transform().setPosition({205, 0, 0});
    EXPECT_EQ(hitAt({205, 5, 0}, {0, -1, 0}), "walker") << "a body moved since the step";
    named("post3").setParent(&shed, false);
    shed.transform().setPosition({100, 0, 3});
    EXPECT_EQ(hitAt({130, 5, 3}, {0, -1, 0}), "post3") << "put under a moved parent";
    EXPECT_EQ(hitAt({30, 5, 0}, {0, -1, 0}), "wide") << "no longer where it stood";
    step();
    EXPECT_EQ(hitAt({130, 5, 3}, {0, -1, 0}), "post3") << "after the step";
    box("twin", {130, 0, 3});
    EXPECT_EQ(hitAt({130, 5, 3}, {0, -1, 0}), "post3") << "of two met at once, the first enabled";
    step();
    EXPECT_EQ(hitAt({130, 5, 3}, {0, -1, 0}), "post3") << "the first enabled, after the step";
}

TEST(PhysicsWorldLifetime, TheWorldProvidesItselfAndWithdrawsWhenGone) {
    Engine engine;
    {
        PhysicsWorld world(engine);
        EXPECT_EQ(engine.service<PhysicsWorld>(), &world);
    }
    EXPECT_EQ(engine.service<PhysicsWorld>(), nullptr);
    engine.createObject("a").addComponent<BoxCollider>();
    engine.tick(0.1f); // the step of the gone world is not run
}

// A walking body is never at rest: each step pushes it out of its ground again. Whatever takes
// the ground from under it must drop it in that very step, and walking past the ground's edge
// must drop it as soon as it no longer stands on it.
TEST(PhysicsWorldWalking, AWalkingBodyFallsAsSoonAsItsGroundGoesOrEnds) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const std::vector<Case> cases = {
        {"moved down",
         [](Scene& t) {
             t.named("ground").transform().setPosition({-9.5f, -5.5f, 0});
         }},
        {"disabled", [](Scene& t) { t.named("ground").getComponent<BoxCollider>()->setEnabled(false); }},
        {"removed", // at the end of a frame, so by the next step
         [](Scene& t) {
             t.engine.destroy(t.named("ground"));
             t.engine.tick(0.f);
         }},
    };
    for (const Case& c : cases) {
        Scene t;
        // The ground's top at 0 and its right edge at x 1; posts around so that the walker has
        // fixed colliders near it that it must keep clear of.
        t.box("ground", {-9.5f, -0.5f, 0}).transform().setLocalScale({21, 1, 21});
        t.box("post", {-3, 0.5f, 3});
        SceneObject& walker = t.box("walker", {-2, 0.5f, 0});
        auto& body = walker.addComponent<Body>();
        for (int i = 0; i < 20; ++i) {
            body.velocity.x = 0.5f;
            t.step();
        }
        ASSERT_TRUE(body.grounded()) << c.what;
        ASSERT_NEAR(walker.transform().position().y, 0.5f, 1e-4f) << c.what;
        c.change(t);
        t.step();
        EXPECT_FALSE(body.grounded()) << c.what;
        EXPECT_LT(walker.transform().position().y, 0.5f - 1e-4f) << c.what;
    }

    Scene t;
    t.box("ground", {-9.5f, -0.5f, 0}).transform().setLocalScale({21, 1, 21});
    SceneObject& walker = t.box("walker", {-2, 0.5f, 0});
    auto& body = walker.addComponent<Body>();
    for (int i = 0; i < 400; ++i) {
        body.velocity.x = 0.5f;
        const float left = walker.transform().position().x - 0.5f + 0.01f; // where the step takes it
        t.step();
        if (left < 1.f - 1e-3f) {
            ASSERT_TRUE(body.grounded()) << "left side at " << left;
            ASSERT_NEAR(walker.transform().position().y, 0.5f, 1e-4f) << "left side at " << left;
        } else if (left > 1.f + 1e-3f) {
            ASSERT_FALSE(body.grounded()) << "left side at " << left;
        }
    }
    EXPECT_LT(walker.transform().position().y, -1.f) << "fallen past the edge";
}

// The step looks only at the fixed colliders close to a moving one while it moves among them:
// one crept up on a little at a time must be met at the very step the two begin to overlap,
// and a wall crept up on must hold the body however slowly it comes.
TEST_F(PhysicsWorldTest, CollidersCreptUpOnAreMetAtTheStepTheyAreReached) {
    box("ground", {0, -0.5f, 0}).transform().setLocalScale({40, 1, 40});
    std::vector<SceneObject*> gates;
    for (int i = 0; i < 4; ++i)
        gates.push_back(
            &box("gate" + std::to_string(i), {1.7f + 0.9f * static_cast<float>(i), 0.5f, 0.3f}, true));
    box("wall", {6.f, 0.5f, -0.2f});
    SceneObject& walker = box("walker", {0, 0.5f, 0});
    auto& body = walker.addComponent<Body>();
    take();
    std::vector<bool> inside(gates.size(), false);
    for (int i = 0; i < 800; ++i) {
        body.velocity.x = 0.35f; // 7 mm a step
        step();
        std::vector<std::string> expected;
        const Shape shape = walker.getComponent<BoxCollider>()->worldShape();
        for (std::size_t g = 0; g < gates.size(); ++g) {
            const bool now = shape.overlaps(gates[g]->getComponent<BoxCollider>()->worldShape());
            if (now != inside[g]) {
                const std::string report = now ? ":enter:" : ":exit:";
                expected.push_back(gates[g]->name() + report + "walker");
                expected.push_back("walker" + report + gates[g]->name());
            }
            inside[g] = now;
        }
        std::vector<std::string> heard;
        for (const std::string& e : take())
            if (e.find(":stay:") == std::string::npos && e.find("contact") == std::string::npos &&
                e.find("walker") != std::string::npos)
                heard.push_back(e);
        ASSERT_EQ(heard, expected) << "step " << i << " at x " << walker.transform().position().x;
        ASSERT_LE(walker.transform().position().x, 5.f + 1e-4f) << "step " << i << ": held by the wall";
    }
    EXPECT_NEAR(walker.transform().position().x, 5.f, 1e-4f);
}

} // namespace
} // namespace sky
