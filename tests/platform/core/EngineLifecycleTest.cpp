/*
 * Pins down the order in which Engine creates, enables, starts, updates, disables and destroys
 * components, and when loads, removals and searches take effect. The fixture supplies small scenes
 * built by functions, and the recording components append "name:step" entries to one shared list,
 * so a test acts, ticks the engine and compares the list with the exact sequence it expects. Some
 * steps run inside the call that causes them, while others wait for a tick, which is why many
 * tests clear the list between the two. The later tests check name and tag lookups after changes
 * to the hierarchy, and copies made from templates.
 */
#include "EngineTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace sky {
namespace {

// Shared by all recorders so that the order between different objects is visible too. SetUp
// empties it, since it would otherwise carry entries from one test to the next.
std::vector<std::string> events;

/// Records every step it receives, with its object's name.
class Recorder : public Component {
  public:
    // The hooks run after their step has been noted, so anything they trigger appears later in the
    // list than the step itself.
    std::function<void(Recorder&)> onUpdateDo;
    std::function<void(Recorder&)> onCreateDo;

  protected:
    void onCreate() override {
        note("create");
        if (onCreateDo) onCreateDo(*this);
    }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        note("update");
        if (onUpdateDo) onUpdateDo(*this);
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    // The name is read when the step happens, so an entry shows the name the object had at that
    // moment.
    void note(const std::string& step) { events.push_back(object().name() + ":" + step); }
};

/// Only fixed steps, each one recorded.
class FixedStepper : public Component {
  protected:
    void onFixedUpdate() override { events.push_back(object().name() + ":fixed"); }
};

/// Records its preparation and creation steps only.
class Preparer : public Component {
  protected:
    void onPrepare() override { events.push_back(object().name() + ":prepare"); }
    void onCreate() override { events.push_back(object().name() + ":create"); }
};

class EngineLifecycleTest : public ::testing::Test {
  protected:
    // The order of the add() calls sets the scene positions, with A at 0, B at 1 and C at 2, and
    // the load by position relies on it. Scene C has no recording component, so tests that load it
    // begin with an empty event list.
    void SetUp() override {
        events.clear();
        log().clear();
        engine.setSceneSource(&scenes);
        scenes.add("A", [](Engine& e, auto& roots) {
            auto root = std::make_unique<SceneObject>(e, "root");
            root->addComponent<Recorder>();
            auto child = std::make_unique<SceneObject>(e, "child");
            child->addComponent<Recorder>();
            auto hidden = std::make_unique<SceneObject>(e, "hidden");
            // Turned off before it joins the scene, so loading A must leave this object without
            // creation or enable steps.
            hidden->setActive(false);
            hidden->addComponent<Recorder>();
            roots.push_back(std::move(root));
            roots.push_back(std::move(child));
            roots.push_back(std::move(hidden));
        });
        scenes.add("B", [](Engine& e, auto& roots) {
            auto b = std::make_unique<SceneObject>(e, "b");
            b->addComponent<Recorder>();
            roots.push_back(std::move(b));
        });
        scenes.add("C",
                   [](Engine& e, auto& roots) { roots.push_back(std::make_unique<SceneObject>(e, "c")); });
    }
    Engine engine;
    test::FunctionSceneSource scenes;
};

// Creation and enable run together for each object before loadSceneNow returns. Start waits for
// the tick, where every start comes before the first update.
TEST_F(EngineLifecycleTest, LoadRunsCreationAndEnableAtOnceThenStartBeforeFirstUpdate) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"root:create", "root:enable", "child:create", "child:enable"}));
    events.clear();
    engine.tick(1.f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"root:start", "child:start", "root:update", "child:update"}));
    EXPECT_EQ(engine.activeScene(), "A");
}

TEST_F(EngineLifecycleTest, CreationStepsSeeEveryObjectOfTheScene) {
    std::vector<std::string> seen;
    scenes.add("D", [&](Engine& e, auto& roots) {
        auto first = std::make_unique<SceneObject>(e, "first");
        // This object comes first in the scene, yet its creation step must already find the enemy
        // added after it. That holds only if all roots join the scene before any creation step
        // runs.
        first->addComponent<Recorder>().onCreateDo = [&](Recorder& self) {
            for (SceneObject* o : self.engine().findAllWithTag("Enemy"))
                seen.push_back(o->name());
        };
        roots.push_back(std::move(first));
        auto enemy = std::make_unique<SceneObject>(e, "enemy");
        enemy->setTag("Enemy");
        roots.push_back(std::move(enemy));
    });
    ASSERT_TRUE(engine.loadSceneNow("D"));
    EXPECT_EQ(seen, std::vector<std::string>{"enemy"});
}

TEST_F(EngineLifecycleTest, InactiveObjectGetsCreationOnlyWhenFirstActivated) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    engine.tick(0.016f);
    events.clear();
    // The second argument includes inactive objects; without it the same search finds nothing.
    SceneObject* hidden = engine.findByName("hidden", true);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(engine.findByName("hidden"), nullptr);
    hidden->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden:create", "hidden:enable"}));
    // Switching off and on again repeats the enable step but not the creation step, which a
    // component gets once.
    hidden->setActive(false);
    hidden->setActive(true);
    EXPECT_EQ(events.back(), "hidden:enable");
    EXPECT_EQ(std::count(events.begin(), events.end(), "hidden:create"), 1);
}

TEST_F(EngineLifecycleTest, ComponentMadeDuringUpdateStartsNextFrameBeforeUpdates) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    auto& maker = engine.createObject("maker").addComponent<Recorder>();
    maker.onUpdateDo = [&](Recorder& self) {
        self.onUpdateDo = nullptr;
        engine.createObject("late").addComponent<Recorder>();
    };
    // The late object is created and enabled inside the maker's update, but gets neither start nor
    // update in that frame. In the next frame its start precedes even the maker's update, though
    // the maker is older.
    engine.tick(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"maker:create", "maker:enable", "maker:start", "maker:update",
                                                "late:create", "late:enable"}));
    events.clear();
    engine.tick(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"late:start", "maker:update", "late:update"}));
}

// The frame loop leaves out what is turned off; each way back must bring the update back.
TEST_F(EngineLifecycleTest, UpdatesStopWhileTurnedOffAndComeBackHoweverTheyAreTurnedOn) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    SceneObject& root = *engine.findByName("root");
    auto& recorder = *root.getComponent<Recorder>();
    const struct {
        const char* name;
        std::function<void()> off;
        std::function<void()> on;
    } cases[] = {
        {"disabled", [&] { recorder.setEnabled(false); }, [&] { recorder.setEnabled(true); }},
        {"deactivated", [&] { root.setActive(false); }, [&] { root.setActive(true); }},
    };
    // Clears the list first, so the result counts only root's updates within the given frames.
    auto updatesIn = [&](int frames) {
        events.clear();
        for (int i = 0; i < frames; ++i)
            engine.tick(0.016f);
        return std::count(events.begin(), events.end(), "root:update");
    };
    // Gets the start steps out of the way, so the cases below begin with an object that is already
    // updating.
    updatesIn(1);
    for (const auto& c : cases) {
        c.off();
        EXPECT_EQ(updatesIn(2), 0) << c.name;
        c.on();
        EXPECT_EQ(updatesIn(2), 2) << c.name;
        c.off(); // and back within the same frame, before the loop tidies its list
        c.on();
        EXPECT_EQ(updatesIn(2), 2) << c.name << " and on again at once";
    }
    // Turned off by a component updating in the same frame, and on again the next.
    auto& child = *engine.findByName("child")->getComponent<Recorder>();
    // The child updates after root and flips root's recorder each frame. In the first frame root
    // has already run when it is turned off, giving 1. In the second it is off at its turn and
    // comes back on too late, giving 0. In the third it runs again before being turned off.
    child.onUpdateDo = [&](Recorder&) { recorder.setEnabled(!recorder.enabled()); };
    EXPECT_EQ(updatesIn(1), 1); // root came first
    EXPECT_EQ(updatesIn(1), 0);
    EXPECT_EQ(updatesIn(1), 1);
}

// Updates and fixed steps each reach only the classes that have them, in creation order, and
// what is turned off leaves both.
TEST_F(EngineLifecycleTest, FixedStepsAndUpdatesReachOnlyTheClassesThatHaveThem) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    engine.time().fixedDeltaTime = 0.01f;
    auto& first = engine.createObject("first").addComponent<FixedStepper>();
    engine.createObject("updater").addComponent<Recorder>();
    engine.createObject("second").addComponent<FixedStepper>();
    // Lets the start step pass before the list is cleared, so the comparison below holds only
    // fixed steps and updates.
    engine.tick(0.01f);
    events.clear();
    // A tick of 0.02 s holds two fixed steps of 0.01 s. Each step visits both steppers before the
    // next begins, and the single update follows them.
    engine.tick(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"first:fixed", "second:fixed", "first:fixed", "second:fixed",
                                                "updater:update"}));
    first.setEnabled(false);
    events.clear();
    engine.tick(0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"second:fixed", "updater:update"}));
    // Turned on again, it returns to its place by creation order, ahead of the second stepper, and
    // is not appended at the end.
    first.setEnabled(true);
    events.clear();
    engine.tick(0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"first:fixed", "second:fixed", "updater:update"}));
}

TEST_F(EngineLifecycleTest, EveryComponentIsPreparedOnceAsItJoinsTheSceneActiveOrNot) {
    scenes.add("D", [](Engine& e, auto& roots) {
        auto shown = std::make_unique<SceneObject>(e, "shown");
        shown->addComponent<Preparer>();
        auto hidden = std::make_unique<SceneObject>(e, "hidden");
        hidden->setActive(false);
        hidden->addComponent<Preparer>();
        roots.push_back(std::move(shown));
        roots.push_back(std::move(hidden));
    });
    ASSERT_TRUE(engine.loadSceneNow("D"));
    // Preparation does not depend on being active, but creation does, so the hidden object stops
    // after its first step. Each object is finished before the next one begins, which puts
    // shown:create ahead of hidden:prepare.
    EXPECT_EQ(events, (std::vector<std::string>{"shown:prepare", "shown:create", "hidden:prepare"}));
    events.clear();
    // Activation brings only the creation step that was still owed, without a second preparation.
    // A component added to an object already active in the scene gets both steps at once.
    engine.findByName("hidden", true)->setActive(true);
    engine.findByName("shown")->addComponent<Preparer>();
    EXPECT_EQ(events, (std::vector<std::string>{"hidden:create", "shown:prepare", "shown:create"}));
}

// Removing an object with its child, the child asked for too, first and twice, counts and tears
// down each component once; setting a kept object aside removes none.
TEST_F(EngineLifecycleTest, ComponentCountFollowsRemovals) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    SceneObject& parent = engine.createObject("parent");
    parent.addComponent<Recorder>();
    SceneObject& child = engine.createObject("child", &parent);
    child.addComponent<Recorder>();
    child.addComponent<FixedStepper>();
    SceneObject& kept = engine.createObject("kept");
    kept.addComponent<Recorder>();
    engine.keepWhenRemoved(kept);
    // Four components were added by now: one on the parent, two on the child and one on the kept
    // object. Removal takes three of them off the count, and the kept object's component stays
    // counted.
    const std::size_t before = engine.componentCount();
    engine.destroy(child);
    engine.destroy(parent);
    engine.destroy(child);
    engine.destroy(kept);
    events.clear();
    engine.tick(0.016f);
    EXPECT_EQ(engine.componentCount(), before - 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "child:destroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "parent:destroy"), 1);
    EXPECT_EQ(engine.findByName("parent", true), nullptr);
    EXPECT_FALSE(kept.activeSelf());
}

TEST_F(EngineLifecycleTest, DestructionWaitsForEndOfFrameThenEveryRefIsAbsent) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    SceneObject* root = engine.findByName("root");
    SceneObject* child = engine.findByName("child");
    child->setParent(root);
    Ref<SceneObject> rootRef = root;
    Ref<SceneObject> childRef = child;
    Ref<Recorder> componentRef = child->getComponent<Recorder>();
    bool seenDuringFrame = false;
    // The object asks for its own removal while updating and must still be found by name right
    // afterwards, because the removal is carried out only when the frame ends.
    root->getComponent<Recorder>()->onUpdateDo = [&](Recorder& self) {
        self.engine().destroy(self.object());
        seenDuringFrame = bool(self.engine().findByName("root"));
    };
    engine.tick(0.016f);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(engine.findByName("child"), nullptr);
    // Only the end of the list matters, since start and update steps come before it. The parent is
    // disabled and destroyed in full before its child.
    const auto tail = std::vector<std::string>(events.end() - 4, events.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"root:disable", "root:destroy", "child:disable", "child:destroy"}));
}

TEST_F(EngineLifecycleTest, DelayedRemovalCountsGameTime) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    Ref<SceneObject> doomed = &engine.createObject("doomed");
    engine.destroy(*doomed, 1.f);
    // With the scale at 0 these 120 ticks pass 2 s of real time but no game time, so the 1 s delay
    // must not shrink.
    engine.time().timeScale = 0.f;
    for (int i = 0; i < 120; ++i)
        engine.tick(1.f / 60);
    EXPECT_TRUE(doomed);
    engine.time().timeScale = 1.f;
    // 59 ticks come to about 0.983 s, just short of the delay. Two more follow instead of one, so
    // that rounding in the summed float steps cannot decide the result.
    for (int i = 0; i < 59; ++i)
        engine.tick(1.f / 60);
    EXPECT_TRUE(doomed);
    engine.tick(1.f / 60);
    engine.tick(1.f / 60);
    EXPECT_FALSE(doomed);
}

TEST_F(EngineLifecycleTest, AKeptObjectIsSetAsideOnRemovalAndReusedAsAFreshCopyUntilTheSceneGoes) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    SceneObject& shot = engine.createObject("shot");
    shot.addComponent<Recorder>();
    engine.createObject("part", &shot).addComponent<Recorder>();
    const Ref<SceneObject> kept = &shot;
    engine.keepWhenRemoved(shot);
    engine.tick(0.016f);
    // The delay of 0.05 s runs out in the fourth tick of 0.016 s, at 0.064 s.
    engine.destroy(shot, 0.05f);
    events.clear();
    for (int i = 0; i < 4; ++i)
        engine.tick(0.016f);
    ASSERT_TRUE(kept) << "set aside, not removed";
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"shot:disable", "part:disable"}))
        << "disabled, never destroyed";
    EXPECT_EQ(std::count(events.begin(), events.end(), "shot:destroy"), 0);

    engine.destroy(shot, 0.1f); // due while it is set aside: dropped with the next removal
    // Brings the object back at the given position; the quaternion takes w first, so 1, 0, 0, 0
    // means no rotation.
    engine.reuse(shot, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    engine.destroy(shot);
    // The immediate removal is carried out here and sets the object aside again, and that also
    // discards the delayed request made above.
    engine.tick(0.016f);
    engine.reuse(shot, {4, 5, 6}, glm::quat(1, 0, 0, 0));
    events.clear();
    engine.tick(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"shot:start", "part:start", "shot:update", "part:update"}))
        << "started again the frame after its reuse";
    EXPECT_EQ(shot.transform().position(), glm::vec3(4, 5, 6));
    // By the end of this loop 12 ticks, or 0.192 s, have passed since the delayed request, well
    // beyond its 0.1 s. A request that had survived would have switched the object off.
    for (int i = 0; i < 10; ++i)
        engine.tick(0.016f);
    EXPECT_TRUE(shot.activeSelf()) << "the removal due while it was set aside was dropped";

    engine.loadScene("B");
    engine.tick(0.016f);
    EXPECT_FALSE(kept) << "a scene change removes it";
}

TEST_F(EngineLifecycleTest, LastLoadOfAFrameWinsAndSurvivorsOutliveIt) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    SceneObject* child = engine.findByName("child");
    child->keepAcrossScenes();
    Ref<SceneObject> survivor = child;
    Ref<SceneObject> root = engine.findByName("root");
    engine.loadScene("B");
    // Both loads are requested before the tick and only the last is carried out. Scene B is never
    // built at all, which its missing log line confirms.
    engine.loadScene("C");
    engine.tick(0.016f);
    EXPECT_EQ(engine.activeScene(), "C");
    EXPECT_TRUE(survivor);
    EXPECT_FALSE(root);
    EXPECT_EQ(engine.findByName("b"), nullptr);
    EXPECT_NE(engine.findByName("c"), nullptr);
    EXPECT_EQ(log().count("Scene loaded: B"), 0);
}

TEST_F(EngineLifecycleTest, LoadByPositionReloadAndMissingScene) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    engine.loadScene(1);
    engine.tick(0.016f);
    EXPECT_EQ(engine.activeScene(), "B");
    EXPECT_EQ(engine.activeScenePosition(), 1);
    Ref<SceneObject> first = engine.findByName("b");
    // A reload builds the scene afresh: the Ref to the old object expires although an object of
    // the same name is found again.
    engine.reloadActiveScene();
    engine.tick(0.016f);
    EXPECT_FALSE(first);
    EXPECT_NE(engine.findByName("b"), nullptr);

    engine.loadScene("Nowhere");
    engine.tick(0.016f);
    // A load that names an unknown scene leaves the current one in place.
    EXPECT_EQ(engine.activeScene(), "B");
    EXPECT_TRUE(log().contains("Scene 'Nowhere' is not in the scene list"));
    // An invalid position is reported by the call itself, so no tick is needed before looking at
    // the log.
    engine.loadScene(7);
    EXPECT_TRUE(log().contains("Scene position 7 is not in the scene list"));
}

TEST_F(EngineLifecycleTest, FindByTagSkipsInactiveObjects) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    auto& a = engine.createObject("a");
    a.setTag("Enemy");
    a.setActive(false);
    auto& b = engine.createObject("b");
    b.setTag("Enemy");
    auto& parent = engine.createObject("parent");
    auto& nested = engine.createObject("nested", &parent);
    nested.setTag("Enemy");
    // Hides the nested object through its parent while its own active flag stays set, whereas the
    // first enemy is switched off itself. The search must skip both kinds.
    parent.setActive(false);
    EXPECT_EQ(engine.findWithTag("Enemy"), &b);
    EXPECT_EQ(engine.findAllWithTag("Enemy"), std::vector<SceneObject*>{&b});
    parent.setActive(true);
    EXPECT_EQ(engine.findAllWithTag("Enemy").size(), 2u);
    EXPECT_EQ(engine.findByPath("parent/nested"), &nested);
    EXPECT_EQ(nested.path(), "parent/nested");
}

// The answer is kept between finds; each change below must show in the next find.
TEST_F(EngineLifecycleTest, FindByTagSeesEveryChangeSinceTheLastFind) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    auto& holder = engine.createObject("holder");
    auto& first = engine.createObject("first", &holder);
    first.setTag("Player");
    auto& second = engine.createObject("second");
    second.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &first);
    // Asked again with no change in between, so this find may use the kept answer.
    EXPECT_EQ(engine.findWithTag("Player"), &first);
    holder.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), &second);
    holder.setActive(true);
    EXPECT_EQ(engine.findWithTag("Player"), &first);
    // The order becomes holder, second, first, so the answer moves although no tag or active state
    // changed.
    first.setParent(&second);
    EXPECT_EQ(engine.findWithTag("Player"), &second) << "a parent comes before its children";
    second.setTag("Untagged");
    EXPECT_EQ(engine.findWithTag("Player"), &first);
    // The first object is now a child of this one and goes with it, which leaves no player at all.
    engine.destroy(second);
    engine.tick(0.016f);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    auto& late = engine.createObject("late");
    late.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &late);
    EXPECT_EQ(engine.findWithTag("Enemy"), nullptr);
}

// Objects without a tag come and go all through a fight (sounds, spent lasers) and leave the
// kept answer for a real tag alone; these changes reach it only through what is under them.
TEST_F(EngineLifecycleTest, FindByTagSeesTaggedObjectsUnderUntaggedOnes) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    auto& early = engine.createObject("early");
    auto& later = engine.createObject("later");
    later.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &later);
    engine.createObject("sound");
    EXPECT_EQ(engine.findWithTag("Player"), &later);

    // This pair is assembled outside the scene and joins in one adopt() call. The object being
    // adopted has no tag itself, so the engine must notice the tagged one beneath it.
    auto holder = std::make_unique<SceneObject>(engine, "holder");
    auto inner = std::make_unique<SceneObject>(engine, "inner");
    inner->setTag("Player");
    SceneObject& innerRef = holder->addChild(std::move(inner));
    SceneObject& holderRef = engine.adopt(std::move(holder), &early);
    EXPECT_EQ(engine.findWithTag("Player"), &innerRef) << "joined under an earlier object";
    // The tagged object keeps its own active flag; only its untagged parent is switched off, and
    // that alone must change the answer.
    holderRef.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), &later);
    holderRef.setActive(true);
    // Under the later object the order is later, holder, inner, so the inner one is no longer
    // first.
    holderRef.setParent(&later);
    EXPECT_EQ(engine.findWithTag("Player"), &later) << "moved after the other";
    holderRef.setParent(nullptr);
    later.setTag("Untagged");
    EXPECT_EQ(engine.findWithTag("Player"), &innerRef);
    engine.destroy(holderRef);
    engine.tick(0.016f);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
}

// "Untagged" is what an object carries when no tag was set, and it can be searched for like any
// other tag. Creating, hiding or removing plain objects must therefore change this answer, even
// though they leave the answers for other tags alone.
TEST_F(EngineLifecycleTest, FindByTheUntaggedTagSeesEveryChange) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    SceneObject* sceneObject = engine.findByName("c");
    EXPECT_EQ(engine.findWithTag("Untagged"), sceneObject);
    sceneObject->setActive(false);
    EXPECT_EQ(engine.findWithTag("Untagged"), nullptr);
    auto& plain = engine.createObject("plain");
    EXPECT_EQ(engine.findWithTag("Untagged"), &plain);
    engine.destroy(plain);
    engine.tick(0.016f);
    EXPECT_EQ(engine.findWithTag("Untagged"), nullptr);
}

// Builds a single recording object under the plain template name and leaves naming the copy,
// placing it and adding it to the scene to instantiate().
class OneObjectTemplate : public ObjectTemplate {
  public:
    const std::string& name() const override { return name_; }
    std::unique_ptr<SceneObject> build(Engine& engine) const override {
        auto o = std::make_unique<SceneObject>(engine, name_);
        o->addComponent<Recorder>();
        return o;
    }

  private:
    std::string name_ = "Icon";
};

TEST_F(EngineLifecycleTest, CopiesOfTemplatesAreNamedCloneAndCreatedAtOnce) {
    ASSERT_TRUE(engine.loadSceneNow("C"));
    OneObjectTemplate icon;
    SceneObject* copy = engine.instantiate(icon, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Icon(Clone)");
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    // No tick has run, so creation and enable happen inside instantiate() and the start step is
    // still to come. The entries carry the clone's name, which shows that the copy is renamed
    // before its first step.
    EXPECT_EQ(events, (std::vector<std::string>{"Icon(Clone):create", "Icon(Clone):enable"}));
}

} // namespace
} // namespace sky
