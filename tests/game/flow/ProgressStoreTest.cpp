/*
 * Checks how the manager loads and saves its progress file, and what becomes of the file when it
 * is missing, short, damaged, unreadable or cannot be written. Building a LoneManager on the
 * test's directory runs the set-up that reads the file; Completed and Reset then save to it. The
 * tests therefore put a file in place first, build the manager, and compare its state, the file's
 * bytes or inode, and the log. Failures are brought on by a file size limit and by a layer that
 * makes one chosen file call fail.
 */
#include "tests/game/flow/DamagedFiles.h"
#include "tests/game/flow/FailingFileLayer.h"

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace sky::test {
namespace {

class ProgressStoreTest : public ::testing::Test {
  protected:
    // The log outlives a single test, and the checks for messages must see only this test's lines.
    void SetUp() override { log().clear(); }

    [[nodiscard]] fs::path file() const { return progressFile(dataDir.path()); }
    // Takes raw bytes, so a test can also place a file that is no valid record; the overload below
    // encodes a proper one.
    void store(const Bytes& bytes) const { writeBytes(file(), bytes); }
    void store(const LevelData& record) const { store(LevelDataFile::encode(record)); }

    fixtures::TempDirectory dataDir;
};

TEST_F(ProgressStoreTest, FirstStartWritesFreshProgressAndReadsItBack) {
    LoneManager lone(dataDir.path(), 4);
    // In order: stars, a number that is carried along, which levels are open, and the reset flag.
    // Fresh progress has level 1 open and nothing else.
    const LevelData fresh({0, 0, 0, 0}, 0, {true, false, false, false}, false);
    EXPECT_EQ(managerState(lone.manager()), fresh);
    ASSERT_TRUE(lone.manager().data);
    EXPECT_EQ(*lone.manager().data, fresh);
    EXPECT_EQ(lone.manager().currentLevel, 1);
    const auto stored = storedProgress(dataDir.path());
    ASSERT_EQ(stored.content, LevelDataFile::Content::Record);
    EXPECT_EQ(stored.record, fresh);
}

TEST_F(ProgressStoreTest, TheFirstManagerIsSharedAndKeptAcrossScenes) {
    LoneManager lone(dataDir.path());
    EXPECT_EQ(LevelManger::ins.get(), &lone.manager());
    EXPECT_TRUE(lone.manager().object().survivesSceneChanges());
}

// `rewritten` tells whether the set-up alone must replace the file, which shows as a new inode.
struct StoredCase {
    std::string name;
    Bytes file;
    LevelData expected;
    int currentLevel;
    bool rewritten;
};

TEST_F(ProgressStoreTest, StoredFilesAreReadAndShortArraysFittedToTheLevels) {
    // Short arrays are filled up with closed levels and no stars, and longer ones are kept: eight
    // stored levels stay eight although the game has six. Level 1 is opened even if stored as
    // closed, so {false, true} becomes two open levels, and the 7 is carried over. This fitting
    // happens in memory only; just the reset flag makes the set-up write the file.
    const std::vector<StoredCase> cases = {
        {"one level stored", referenceFile("fresh-1-level.dat"), progress(6, 1), 1, false},
        {"five levels stored", referenceFile("five-levels-two-open.dat"), progress(6, 2), 2, false},
        {"reset flag stored", referenceFile("twenty-levels-all-open-reset-flag.dat"), progress(6, 1), 1,
         true},
        {"longer arrays kept", LevelDataFile::encode(progress(8, 8)), progress(8, 8), 8, false},
        {"empty arrays", LevelDataFile::encode(LevelData({}, 0, {}, false)), progress(6, 1), 1, false},
        {"entry 0 closed", LevelDataFile::encode(LevelData({0, 0, 0, 0, 0, 0}, 7, {false, true}, false)),
         LevelData({0, 0, 0, 0, 0, 0}, 7, {true, true, false, false, false, false}, false), 2, false},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.file);
        const ino_t before = fileIdentity(file());
        LoneManager lone(dataDir.path(), 6);
        EXPECT_EQ(managerState(lone.manager()), c.expected);
        EXPECT_EQ(lone.manager().currentLevel, c.currentLevel);
        EXPECT_EQ(fileIdentity(file()) != before, c.rewritten);
    }
}

TEST_F(ProgressStoreTest, DamagedFilesAreKeptAsideAndTheProgressStartsAfresh) {
    const fs::path aside = dataDir.path() / "LevelData.dat.damaged";
    for (const DamagedFile& damaged : damagedFiles({"five-levels-two-open.dat"})) {
        SCOPED_TRACE(damaged.name);
        // Frees the name for this round; if it were taken, the bytes would go to
        // "LevelData.dat.damaged-2" instead.
        fs::remove(aside);
        log().clear();
        store(damaged.bytes);
        LoneManager lone(dataDir.path(), 6);
        EXPECT_EQ(managerState(lone.manager()), progress(6, 1));
        EXPECT_EQ(lone.manager().currentLevel, 1);
        // Read while no win or reset has been made, so the fresh record was written by the set-up
        // itself.
        const auto stored = storedProgress(dataDir.path());
        ASSERT_EQ(stored.content, LevelDataFile::Content::Record);
        EXPECT_EQ(stored.record, progress(6, 1));
        // Bytes that hold something are never lost; a well-formed null record and an empty file hold nothing.
        const bool kept = !damaged.bytes.empty() && damaged.content == LevelDataFile::Content::Unreadable;
        ASSERT_EQ(fs::exists(aside), kept);
        if (!kept) continue;
        EXPECT_EQ(readBytes(aside), damaged.bytes);
        EXPECT_TRUE(log().contains("LevelManger: " + file().string() + " is damaged; its bytes are kept in " +
                                   aside.string() + " and the progress starts afresh"));
    }
}

// Damaged again at a later start: each file's bytes are kept under a name of their own.
TEST_F(ProgressStoreTest, EachDamagedFileIsKeptBesideTheOnesBefore) {
    const std::vector<std::string> damaged = {"first damaged file", "second", "third"};
    const std::vector<std::string> kept = {"LevelData.dat.damaged", "LevelData.dat.damaged-2",
                                           "LevelData.dat.damaged-3"};
    // Each round damages the main file again, since the manager of the round before replaced it
    // with fresh progress.
    for (std::size_t start = 0; start < damaged.size(); ++start) {
        store(std::vector<std::uint8_t>(damaged[start].begin(), damaged[start].end()));
        log().clear();
        LoneManager lone(dataDir.path(), 6);
        EXPECT_EQ(lone.manager().currentLevel, 1);
        EXPECT_TRUE(log().contains("LevelManger: " + file().string() + " is damaged; its bytes are kept in " +
                                   (dataDir.path() / kept[start]).string() +
                                   " and the progress starts afresh"));
    }
    // Compared only after all three starts, so a later start that overwrote an earlier copy would
    // show here.
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const std::vector<std::uint8_t> bytes = readBytes(dataDir.path() / kept[k]);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), damaged[k]);
    }
}

TEST_F(ProgressStoreTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverSavedOver) {
    // Each of these two makes the file unreadable in its own way and returns the reason expected
    // in the log.
    const auto directoryInPlace = [this] {
        fs::create_directory(file());
        std::ofstream(file() / "inside") << "kept";
        return file().string() + ": is a directory";
    };
    const auto oversized = [this] {
        // A valid record stretched to one byte over the limit, so its size alone is what stops the
        // read.
        store(LevelDataFile::encode(progress(6, 4)));
        fs::resize_file(file(), kDefaultMaxFileBytes + 1);
        return file().string() + ": is larger than " + std::to_string(kDefaultMaxFileBytes) + " bytes";
    };
    for (const auto& makeUnreadable :
         {std::function<std::string()>(directoryInPlace), std::function<std::string()>(oversized)}) {
        // The first case leaves a directory with a file in it, which a plain fs::remove would
        // refuse to delete.
        fs::remove_all(file());
        log().clear();
        const std::string why = makeUnreadable();
        SCOPED_TRACE(why);
        // A directory has no file size to compare; 0 marks that case and skips the check below.
        const auto sizeBefore = fs::is_directory(file()) ? 0 : fs::file_size(file());
        const ino_t before = fileIdentity(file());
        {
            // The manager is gone before the file is checked, so its end is covered along with its
            // saves.
            LoneManager lone(dataDir.path(), 6);
            EXPECT_EQ(managerState(lone.manager()), progress(6, 1)); // the session plays on fresh progress
            lone.manager().Completed(3);
            EXPECT_EQ(lone.manager().currentLevel, 2);
            lone.manager().Reset();
        }
        EXPECT_EQ(fileIdentity(file()), before);
        if (sizeBefore != 0) {
            EXPECT_EQ(fs::file_size(file()), sizeBefore);
        }
        EXPECT_FALSE(fs::exists(dataDir.path() / "LevelData.dat.damaged"));
        EXPECT_TRUE(
            log().contains("LevelManger: " + why +
                           "; the progress file is left as it is and this session plays on progress it "
                           "does not save"));
        // One line for the win and one for the reset: each tried to save and was turned down.
        EXPECT_EQ(
            log().count("LevelManger: the level progress is not saved: the progress file could not be read"),
            2);
    }
}

/// Files of this process may grow to `bytes` only; writes past it fail (EFBIG) instead of
/// raising SIGXFSZ.
class FileSizeLimit {
  public:
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit is lowered, because the signal's default action ends the
        // process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in reverse order: the limit goes up first, so no write can meet it once the old
    // handler is back.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the saved limit and handler a second time, perhaps in the middle of
    // another limit's scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(ProgressStoreTest, AFailedSaveKeepsThePreviousFileAndIsLogged) {
    store(progress(6, 2));
    const Bytes before = readBytes(file());
    LoneManager lone(dataDir.path(), 6);
    {
        // Too small for the encoded record, so the write of the new file fails. The manager was
        // built before it, and the block ends before the checks, so only the save runs under the
        // limit.
        const FileSizeLimit limit(16);
        lone.manager().Completed(3);
    }
    EXPECT_EQ(lone.manager().currentLevel, 3); // the game carries on with the won level
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_TRUE(log().contains("LevelManger: the level progress could not be saved"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dataDir.path()))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST_F(ProgressStoreTest, ASaveFailingAtAnyOneFileCallKeepsThePreviousFileAndTheGameGoesOn) {
    std::vector<std::string> calls;
    {
        store(progress(6, 2));
        LoneManager lone(dataDir.path(), 6);
        // With 0 no call fails, and the layer just lists the file calls of one save. Like the
        // failing layer below, it is created after the manager, so calls made during the set-up
        // are not counted.
        const FailingFileLayer counting(0);
        lone.manager().Completed(3);
        calls = counting.calls();
    }
    const Bytes saved = LevelDataFile::encode(progress(6, 3));
    ASSERT_EQ(readBytes(file()), saved);
    const auto rename = std::find(calls.begin(), calls.end(), "rename");
    ASSERT_NE(rename, calls.end());
    // Call numbers start at 1: a rename found at index 4 is call 5.
    const int renameAt = static_cast<int>(rename - calls.begin()) + 1;

    // One round for each call of the listed save, with everything set up anew so that exactly one
    // call fails.
    for (int k = 1; k <= static_cast<int>(calls.size()); ++k) {
        SCOPED_TRACE("call " + std::to_string(k) + ", " + calls[static_cast<std::size_t>(k - 1)] + ", fails");
        store(progress(6, 2));
        const Bytes before = readBytes(file());
        log().clear();
        LoneManager lone(dataDir.path(), 6);
        {
            const FailingFileLayer failing(k);
            lone.manager().Completed(3);
        }
        // A failed save does not take the win back; level 3 is open in memory either way.
        EXPECT_EQ(lone.manager().currentLevel, 3);
        // Up to the rename the old file stands; after it the new one is in place, maybe not yet durable.
        EXPECT_EQ(readBytes(file()), k <= renameAt ? before : saved);
        if (k <= renameAt) {
            EXPECT_TRUE(log().contains("LevelManger: the level progress could not be saved"));
        }
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dataDir.path()))
            ++entries;
        EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
        // The failing layer is gone by now. A save writes the whole state, so the file also gets
        // the win of level 2 that may not have reached it before.
        lone.manager().Completed(3); // the game plays on and its next save goes through
        EXPECT_EQ(readBytes(file()), LevelDataFile::encode(progress(6, 4)));
    }
}

} // namespace
} // namespace sky::test
