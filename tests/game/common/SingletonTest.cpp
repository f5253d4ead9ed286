/*
 * Follows two kinds of singleton across scene changes: one that persists and one that belongs to
 * its scene. The small test scenes carry their own copies of both, so loading them shows which
 * instance wins, which goes, and when a hidden holder is made instead. Each load runs one frame,
 * because the change of scene happens only at the end of a frame.
 */
#include "tests/game/common/HelperScenes.h"

#include "game/common/EventManagerSingleton.h"

namespace sky::test {
namespace {

using SingletonTest = HelperScenes;

TEST_F(SingletonTest, LoadingThePersistentSingletonsSceneAgainLeavesOnlyTheFirstInstance) {
    ASSERT_TRUE(runtime.start("Menu"));
    TestPersistent* first = &TestPersistent::Instance(runtime.engine());
    EXPECT_EQ(first->object().name(), "Hub");
    EventManagerSingleton* hub = &EventManagerSingleton::Instance(runtime.engine());

    load("Menu");
    load("Menu");
    // Each reload of Menu brought another copy, so finding just the first pointer proves that the
    // later ones removed themselves.
    EXPECT_EQ(runtime.engine().findComponents<TestPersistent>(), std::vector<TestPersistent*>{first});
    EXPECT_EQ(runtime.engine().findComponents<EventManagerSingleton>(),
              std::vector<EventManagerSingleton*>{hub});
    EXPECT_EQ(&TestPersistent::Instance(runtime.engine()), first);

    // The copies removed themselves without keeping the rest of their scene's objects.
    load("Empty");
    EXPECT_EQ(rootsNamed("Managers"), 1);
    EXPECT_EQ(rootsNamed("EventHub"), 1);
    // The surviving singleton sits below a parent, and that parent must keep its other children
    // too.
    EXPECT_NE(first->object().parent()->child("Music"), nullptr);
    EXPECT_EQ(rootsNamed("Picker"), 0);
}

TEST_F(SingletonTest, InstanceCreatesOneHiddenHolderThatOutlivesSceneChanges) {
    ASSERT_TRUE(runtime.start("Empty"));
    TestPersistent& made = TestPersistent::Instance(runtime.engine());
    TestScenePick& picked = TestScenePick::Instance(runtime.engine());
    EXPECT_EQ(&TestPersistent::Instance(runtime.engine()), &made);
    EXPECT_EQ(&TestScenePick::Instance(runtime.engine()), &picked);

    SceneObject& holder = made.object();
    EXPECT_TRUE(holder.hidden());
    EXPECT_TRUE(holder.survivesSceneChanges());
    EXPECT_EQ(holder.name(), "TestPersistent");
    EXPECT_EQ(holder.parent(), nullptr);
    // The two holders are the only roots, one for each singleton asked for above.
    EXPECT_EQ(runtime.engine().roots().size(), 2u);

    // A scene with its own copies: the persistent one removes itself, the scene one stays.
    load("Menu");
    EXPECT_EQ(&TestPersistent::Instance(runtime.engine()), &made);
    EXPECT_EQ(&TestScenePick::Instance(runtime.engine()), &picked);
    EXPECT_EQ(runtime.engine().findComponents<TestPersistent>().size(), 1u);
    // The made holder and Menu's own Picker now exist side by side, and Instance keeps returning
    // the one it gave before.
    EXPECT_EQ(runtime.engine().findComponents<TestScenePick>().size(), 2u);
}

// Three scenes give three answers: Menu's Picker, then ArenaPicker, and in Empty, which has none,
// a hidden holder named after the class. The references from earlier scenes are not used again
// after a load.
TEST_F(SingletonTest, SceneSingletonFoundInASceneGoesWithItAndIsLookedForAgain) {
    ASSERT_TRUE(runtime.start("Menu"));
    EXPECT_EQ(TestScenePick::Instance(runtime.engine()).object().name(), "Picker");

    load("Arena");
    TestScenePick& arena = TestScenePick::Instance(runtime.engine());
    EXPECT_EQ(arena.object().name(), "ArenaPicker");
    EXPECT_FALSE(arena.object().hidden());

    load("Empty");
    TestScenePick& made = TestScenePick::Instance(runtime.engine());
    EXPECT_TRUE(made.object().hidden());
    EXPECT_EQ(made.object().name(), "TestScenePick");
}

TEST_F(SingletonTest, InactiveObjectsAreNotFound) {
    ASSERT_TRUE(runtime.start("Arena"));
    // Switched off before the first Instance call, so the lookup passes over the scene's only
    // candidate and makes a hidden holder.
    runtime.engine().findByName("ArenaPicker")->setActive(false);
    EXPECT_TRUE(TestScenePick::Instance(runtime.engine()).object().hidden());
}

} // namespace
} // namespace sky::test
