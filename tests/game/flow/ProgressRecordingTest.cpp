/*
 * Checks how wins and resets change the level progress in a running game. Each test compares three
 * things: the shared manager's arrays, the record read back from the file, and the number of scene
 * loads. Memory and file change within the call itself, whereas the reload and its new set-up need
 * a frame, so the order of checks around runtime.frames matters. Whether a save happened at all is
 * judged by the file's inode.
 */
#include "tests/game/flow/LevelSelectionFixture.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

class ProgressRecordingTest : public LevelSelectionFixture {
  protected:
    [[nodiscard]] LevelData stored() const { return storedProgress(runtime.persistentData()).record; }
    // A save renames a new file over the old one, so the inode changes with each rewrite, even one
    // that writes equal bytes.
    [[nodiscard]] ino_t fileId() const { return fileIdentity(progressFile(runtime.persistentData())); }
};

struct WinCase {
    const char* name;
    LevelData before;
    int complete; // the "Complete" preference: the level last started
    int star;
    LevelData after;
    int currentLevel;
    bool refused = false; // a number no win records, which the log names
};

TEST_F(ProgressRecordingTest, AWonLevelIsRecordedOnlyWhileALevelIsStillLocked) {
    const LevelData unchanged2 = progress(6, 2);
    // A win of level 1 with 2 stars replaces its stored 3, giving {2, 3, 0, ...}, and leaves level
    // 3 as current because level 2 was open already. With six levels only 1 to 5 have a next level
    // to open. Level 6 with all levels open is passed over silently, but the same number while
    // levels are locked is refused with a log line.
    const std::vector<WinCase> cases = {
        {"first win", progress(6, 1), 1, 3, progress(6, 2), 2},
        {"earlier level again", progress(6, 3), 1, 2,
         LevelData({2, 3, 0, 0, 0, 0}, 0, progress(6, 3).getLevels(), false), 3},
        {"every level open", progress(6, 6), 6, 3, progress(6, 6), 6},
        {"level 0", unchanged2, 0, 3, unchanged2, 2, true},
        {"negative level", unchanged2, -4, 3, unchanged2, 2, true},
        {"one past the arrays", unchanged2, 6, 3, unchanged2, 2, true},
        {"far past the arrays", unchanged2, 1 << 30, 3, unchanged2, 2, true},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the refusal line and scene loads of one case out of the next one's checks.
        log().clear();
        store(c.before);
        start();
        // LevelCompleted is given only the stars; it takes the level from this preference.
        ASSERT_TRUE(runtime->prefs()->setInt("Complete", c.complete));
        const ino_t before = fileId();

        shared().LevelCompleted(c.star);
        EXPECT_EQ(managerState(shared()), c.after);
        EXPECT_EQ(shared().currentLevel, c.currentLevel);
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(fileId() != before, c.after != c.before)
            << "the file is rewritten exactly when something changed";
        EXPECT_EQ(
            log().contains("LevelManger: the win of level " + std::to_string(c.complete) +
                           " is not recorded: a win is recorded for levels 1 to 5, each opening the next"),
            c.refused);
        runtime.frames(1);
        EXPECT_EQ(sceneLoads("LevelSelection"), 2) << "the scene is reloaded in every case";
        runtime.stop();
    }
}

TEST_F(ProgressRecordingTest, CompletedRecordsTheHighestOpenLevelAndLogsItsNumber) {
    store(progress(6, 5));
    start();
    shared().Completed(3);
    EXPECT_TRUE(log().contains("5"));
    EXPECT_EQ(stored(), progress(6, 6));
    EXPECT_EQ(shared().currentLevel, 6);
    runtime.frames(1);
    EXPECT_EQ(sceneLoads("LevelSelection"), 2);

    log().clear();
    const ino_t before = fileId();
    shared().Completed(3); // every level open now
    // The log was cleared above, so any "6" in it would come from this call.
    EXPECT_FALSE(log().contains("6"));
    EXPECT_EQ(fileId(), before);
    runtime.frames(1);
    // Scene loads are counted since the log was cleared, so this is the reload alone, without the
    // two loads before.
    EXPECT_EQ(sceneLoads("LevelSelection"), 1);
}

TEST_F(ProgressRecordingTest, CompletedOutsideTheArraysChangesNothingButStillReloads) {
    start();
    // Level 0 would mean index -1 in the arrays, so nothing may be written.
    shared().currentLevel = 0; // as before it is first computed
    const ino_t before = fileId();
    shared().Completed(3);
    EXPECT_EQ(managerState(shared()), progress(6, 1));
    EXPECT_EQ(fileId(), before);
    runtime.frames(1);
    EXPECT_EQ(sceneLoads("LevelSelection"), 2);
}

TEST_F(ProgressRecordingTest, ResetStartsAfreshAtTheNextSetUpAndLeavesTheScore) {
    store(progress(6, 4));
    start();
    ASSERT_TRUE(runtime->prefs()->setInt("TotalScore", 1500));

    shared().Reset();
    EXPECT_EQ(managerState(shared()), progress(6, 1));
    EXPECT_EQ(shared().currentLevel, 1);
    // Must be read before the next frame: the reload's set-up sees the flag, starts afresh and
    // writes it back as false.
    EXPECT_EQ(stored(), progress(6, 1, 3, true));
    runtime.frames(1);
    EXPECT_EQ(sceneLoads("LevelSelection"), 2);
    EXPECT_EQ(stored(), progress(6, 1)) << "the reload's set-up started afresh and stored the flag as false";
    EXPECT_EQ(runtime->prefs()->getInt("TotalScore"), 1500);
}

TEST_F(ProgressRecordingTest, LevelsWonAfterAResetSurviveLaterEntriesAndRestarts) {
    start();
    shared().Reset();
    runtime.frames(1);
    ASSERT_TRUE(runtime->prefs()->setInt("Complete", 1));
    // Had the flag stayed set in the file, the set-up of this reload would wipe the win just
    // recorded.
    shared().LevelCompleted(3); // reloads: another entry, another set-up
    runtime.frames(2);
    EXPECT_EQ(stored(), progress(6, 2));

    // After a full stop, the icons can only come from the file.
    runtime.stop();
    start();
    EXPECT_EQ(looks(6), (std::vector<IconLook>{won(3), kCurrent, kLocked, kLocked, kLocked, kLocked}));
}

TEST_F(ProgressRecordingTest, TheMainMenuButtonLoadsTheMainMenu) {
    start();
    ASSERT_TRUE(button("MainMenu").click());
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "MainMenu");
    EXPECT_TRUE(LevelManger::ins) << "the shared manager outlives the scene";
}

} // namespace
} // namespace sky::test
