/*
 * Runs the level selection scene in a live engine and compares its icons, grids and buttons with
 * the progress held by the shared manager. Most tests put a progress file in place or change the
 * shared manager first, let the scene build its icons from that, and then read the looks back.
 * Clicks write preferences or progress at once, while a scene change shows only after further
 * frames, so the tests check stored values first and run frames before asking for the active
 * scene.
 */
#include "tests/game/flow/LevelSelectionFixture.h"

#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

class LevelSelectionTest : public LevelSelectionFixture {};

TEST_F(LevelSelectionTest, ShippedSceneBuildsATwoColumnGridOfLockedIconsWithLevelOneOpen) {
    linkShippedData();
    launch();
    // Zeroed after the launch and before the first frame, so the 1 expected below must have been
    // set during that frame.
    runtime.engine().time().timeScale = 0.f; // as after a lost level
    runtime.frames(1);

    EXPECT_EQ(runtime.engine().time().timeScale, 1.f);
    // The loop and looks(6) rely on six levels, so another count in the shipped data ends the test
    // here.
    ASSERT_EQ(shared().TotalLevels, 6);
    EXPECT_EQ(iconCount(), 6);
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        SceneObject* copy = icon(level);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().localScale(), glm::vec3(0.7f));
        EXPECT_EQ(copy->findPath("LevelNo")->getComponent<Text>()->text, std::to_string(level));
    }
    EXPECT_EQ(looks(6), (std::vector<IconLook>{kCurrent, kLocked, kLocked, kLocked, kLocked, kLocked}));
}

TEST_F(LevelSelectionTest, IconsShowTheSharedProgress) {
    struct Case {
        const char* name;
        LevelData stored;
        std::vector<IconLook> expected;
    };
    // In progress(6, 4) four of six levels are open and levels 1 to 3 have three stars. The
    // highest open level shows as current whatever its stars are: level 6 does so even with 3
    // stored. Star numbers outside 0 to 3 are drawn at the nearer end, -2 as 0 and 9 as 3.
    const std::vector<Case> cases = {
        {"levels 1 to 3 won", progress(6, 4), {won(3), won(3), won(3), kCurrent, kLocked, kLocked}},
        {"all open", progress(6, 6), {won(3), won(3), won(3), won(3), won(3), kCurrent}},
        {"last level's stars stored",
         LevelData({3, 3, 3, 3, 3, 3}, 0, std::vector<bool>(6, true), false),
         {won(3), won(3), won(3), won(3), won(3), kCurrent}},
        {"stars out of range",
         LevelData({-2, 9, 0, 0, 0, 0}, 0, {true, true, true, false, false, false}, false),
         {won(0), won(3), kCurrent, kLocked, kLocked, kLocked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        start();
        EXPECT_EQ(looks(6), c.expected);
        // Ends the run so that the next case starts from its own stored file.
        runtime.stop();
    }
}

TEST_F(LevelSelectionTest, BothGridsGiveEveryLevelTwoIconsWithItsPicture) {
    // With both switches on, each of the 4 levels gets an icon in the two-column grid and another
    // in the picture grid, hence 8. Odd levels of the first grid go under parentFirst and even
    // ones under parentSecond; the picture grid goes wholly under parentFirst.
    start({{"zigzag", true}, {"icons", true}, {"TotalLevels", 4}});
    EXPECT_EQ(iconCount(), 8);
    const auto& first = runtime.engine().findByPath("Canvas/LevelGrid/parentFirst")->children();
    const auto& second = runtime.engine().findByPath("Canvas/LevelGrid/parentSecond")->children();
    ASSERT_EQ(first.size(), 6u); // levels 1 and 3 of the two-column grid, then the picture grid
    ASSERT_EQ(second.size(), 2u);
    const std::vector<std::string> names = {"1", "3", "1", "2", "3", "4"};
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i]->name(), names[i]);
        EXPECT_EQ(first[i]->transform().localScale(), glm::vec3(i < 2 ? 0.7f : 1.f));
        // The object's name is its level number, and pictures are indexed from 0: the child at
        // index 3 is named "2" and must show icon[1].
        const int level = std::stoi(first[i]->name());
        EXPECT_EQ(first[i]->findPath("btn")->getComponent<Image>()->sprite,
                  shared().icon[static_cast<std::size_t>(level - 1)]);
    }
    EXPECT_EQ(second[0]->name(), "2");
    EXPECT_EQ(second[1]->name(), "4");
}

TEST_F(LevelSelectionTest, PlayingAnOpenIconStoresItsLevelAndLoadsTheLoadingScene) {
    store(progress(6, 5));
    start();
    // A value other than 6, so that a locked icon which stored its level would be noticed.
    ASSERT_TRUE(runtime->prefs()->setInt("CurrentLevel", 2));
    EXPECT_FALSE(icon(6)->child("btn")->getComponent<Button>()->click()) << "a locked icon is not clickable";
    EXPECT_EQ(runtime->prefs()->getInt("CurrentLevel"), 2);

    // Level 5 is the highest open level of progress(6, 5). The click stores it under both keys,
    // and "Complete" is what a later win reads to know which level was played.
    ASSERT_TRUE(icon(5)->child("btn")->getComponent<Button>()->click());
    EXPECT_EQ(runtime->prefs()->getInt("CurrentLevel"), 5);
    EXPECT_EQ(runtime->prefs()->getInt("Complete"), 5);
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "Loading");
}

TEST_F(LevelSelectionTest, ASecondEntryKeepsTheSharedManagerAndBuildsOneGrid) {
    start();
    LevelManger* first = &shared();
    // Progress the file does not hold: the icons must show the shared manager's, not the file's.
    first->Levels[1] = true;
    // Arrays are indexed by level minus one: level 1 now has two stars and level 2 is open.
    first->Stars[0] = 2;
    first->currentLevel = 2;
    runtime.engine().loadScene("LevelSelection");
    runtime.frames(2);

    EXPECT_EQ(LevelManger::ins.get(), first);
    EXPECT_EQ(runtime.engine().findComponents<LevelManger>().size(), 1u) << "the scene's own manager is gone";
    EXPECT_EQ(iconCount(), 6);
    // Icons built from the file would show level 1 as current and level 2 as locked.
    EXPECT_EQ(looks(6), (std::vector<IconLook>{won(2), kCurrent, kLocked, kLocked, kLocked, kLocked}));
}

TEST_F(LevelSelectionTest, TheButtonsOfEveryEntryActOnTheSharedManager) {
    start();
    // Kept from an earlier scene, with a button of the same name as the screen's.
    SceneObject& keeper = runtime.engine().createObject("Reset");
    keeper.addComponent<Button>();
    keeper.keepAcrossScenes();
    ASSERT_TRUE(button("Reset").click()); // first entry: reloads, the second entry begins
    runtime.frames(2);
    ASSERT_EQ(sceneLoads("LevelSelection"), 2);
    // Gives the second click something to undo, and makes a reset of any other manager visible.
    shared().Levels[1] = true;
    shared().currentLevel = 2;

    ASSERT_TRUE(button("Reset").click());
    EXPECT_EQ(managerState(shared()), progress(6, 1));
    EXPECT_EQ(shared().currentLevel, 1);
    // The stored record still carries the reset flag, as the set-up that clears it comes with the
    // reload in the frames below.
    EXPECT_EQ(storedProgress(runtime.persistentData()).record, progress(6, 1, 3, true));
    runtime.frames(2);
    EXPECT_EQ(sceneLoads("LevelSelection"), 3);

    ASSERT_TRUE(button("MainMenu").click());
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "MainMenu");
    for (const LogLine& line : log().lines())
        EXPECT_EQ(line.text.find("Event target"), std::string::npos) << line.text;
}

} // namespace
} // namespace sky::test
