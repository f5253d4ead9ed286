/*
 * Checks a key-value store on SQLite: what it writes, how that reads after reopening, and what
 * other connections and a second process see of it. The first write makes the database, not the
 * opening. Where the file cannot be opened or is read-only, open still gives a store, which keeps
 * changes in memory, answers false to writes and logs the reason once. Several tests hold two
 * stores on one file on purpose, and block scopes close a store before its file is inspected,
 * locked or reopened.
 */
#include "platform/store/PrefStore.h"

#include "platform/core/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/UnwritableFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. runOtherProcess hands it to posix_spawn, so the
// child gets the environment as it stands at that moment, with the database variable set just
// before.
extern char** environ;

namespace sky {
namespace {

using namespace std::chrono_literals;

// Set only in the environment of the second process that the cross-process test starts.
constexpr const char* kOtherProcessDatabase = "SKYBRAWL_STORE_TEST_OTHER_PROCESS_DB";

// The tail shared by the messages about a session that is not saved; tests put the reason in front
// of it or check that a line ends with it.
const std::string kInMemory = ": preferences changed in this session are kept in memory and not saved";

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs this test program again with only the other-process test, and gives its exit status.
int runOtherProcess(const std::filesystem::path& database) {
    ::setenv(kOtherProcessDatabase, database.c_str(), 1);
    // On Linux this link leads to the running program itself, so the child is the same test binary
    // wherever it was built or started from.
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=PrefStoreOtherProcess.*";
    // posix_spawn takes arguments as pointers to writable characters, hence named strings rather
    // than literals. The null pointer ends the list.
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    ::unsetenv(kOtherProcessDatabase);
    // A child that could not be started or waited for gives -1, as does one ended by a signal.
    // None of these can be taken for the 0 of a passing run.
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PrefStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { log().clear(); }

    // The check here is an EXPECT because a gtest ASSERT cannot be used in a function that returns
    // a value. It does not stop the test, so callers that go on to use the pointer assert it
    // again.
    std::unique_ptr<PrefStore> openStore(std::chrono::milliseconds busyTimeout = 5s) {
        auto store = PrefStore::open(file_, busyTimeout);
        EXPECT_NE(store, nullptr) << "cannot open " << file_;
        return store;
    }

    fixtures::TempDirectory dir_;
    // Built from dir_, so it has to stay declared after it.
    std::filesystem::path file_ = dir_.path() / "prefs.sqlite";
};

TEST_F(PrefStoreTest, AbsentKeysReadAsZeroAndEmptyText) {
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("CurrentLevel"), 0);
    EXPECT_EQ(store->getString("ID_2"), "");
    // getInt gives 0 for an absent key just as for a stored 0; only hasInt tells the two apart.
    EXPECT_FALSE(store->hasInt("CurrentLevel"));
    EXPECT_FALSE(store->hasString("ID_2"));
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(PrefStoreTest, IntegerAndTextUnderOneKeyAreSeparateEntries) {
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setInt("Complete", 7));
    // Asked while only the integer is stored: it must not show up as a text, not even as "7".
    EXPECT_FALSE(store->hasString("Complete"));
    ASSERT_TRUE(store->setString("Complete", "12"));
    ASSERT_TRUE(store->setInt("Other", 3));

    EXPECT_EQ(store->getInt("Complete"), 7);
    EXPECT_EQ(store->getString("Complete"), "12");

    // Takes both entries of the key at once, the integer 7 and the text "12", and leaves the other
    // key alone.
    ASSERT_TRUE(store->deleteKey("Complete"));
    EXPECT_FALSE(store->hasInt("Complete"));
    EXPECT_FALSE(store->hasString("Complete"));
    EXPECT_EQ(store->getInt("Other"), 3);
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(store->deleteKey("never stored"));
}

TEST_F(PrefStoreTest, ValuesOverwritesAndDeletionsSurviveReopening) {
    const std::vector<std::int32_t> values = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                              std::numeric_limits<std::int32_t>::max()};
    {
        const auto store = openStore();
        ASSERT_NE(store, nullptr);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Each key first gets 99, so the value found after reopening proves that the overwrite
            // was kept and not just the first write.
            ASSERT_TRUE(store->setInt("int" + std::to_string(i), 99));
            ASSERT_TRUE(store->setInt("int" + std::to_string(i), values[i]));
        }
        ASSERT_TRUE(store->setString("ID_0", "first"));
        ASSERT_TRUE(store->setString("ID_0", "ca-app-pub-3940256099942544/1033173712"));
        ASSERT_TRUE(store->setString("gone", "soon"));
        ASSERT_TRUE(store->deleteKey("gone"));
    }
    {
        // The first store was closed at the end of its block, so these values come from the file
        // and not from anything it remembered.
        const auto store = openStore();
        ASSERT_NE(store, nullptr);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(store->getInt("int" + std::to_string(i)), values[i]);
        EXPECT_EQ(store->getString("ID_0"), "ca-app-pub-3940256099942544/1033173712");
        EXPECT_FALSE(store->hasString("gone"));
        ASSERT_TRUE(store->deleteAll());
    }
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->hasInt("int0"));
    EXPECT_FALSE(store->hasString("ID_0"));
}

// A first session that stores nothing leaves no database behind; what the next sessions store is
// kept all the same.
TEST_F(PrefStoreTest, AStoreClosedWithoutAWriteOpensAgainAndKeepsLaterWrites) {
    {
        const auto store = openStore();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->hasInt("Complete"));
        EXPECT_EQ(store->getString("ID_0"), "");
        // With nothing stored, deletions have nothing to do: they succeed and, as the checks after
        // this block show, do not make the database either.
        EXPECT_TRUE(store->deleteKey("Complete"));
        EXPECT_TRUE(store->deleteAll());
    }
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_FALSE(std::filesystem::exists(file_.string() + "-wal"));
    {
        const auto store = openStore();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->hasInt("Complete"));
        // The first real write makes the file that the session before left unmade.
        ASSERT_TRUE(store->setInt("Complete", 4));
    }
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Complete"), 4);
    EXPECT_TRUE(log().lines().empty());
}

// A store whose database is not made yet reads what another process stores after it opened, and
// its own first write makes the database for both.
TEST_F(PrefStoreTest, AStoreOpenedBeforeItsDatabaseExistsSeesLaterWritesAndMakesItByWriting) {
    // Both stores are open before there is a file. The write through late makes it, and early,
    // which has just answered that the key is absent, must look again instead of keeping that
    // answer.
    const auto early = openStore();
    const auto late = openStore();
    ASSERT_NE(early, nullptr);
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(early->hasInt("TotalScore"));
    ASSERT_TRUE(late->setInt("TotalScore", 120));
    EXPECT_TRUE(std::filesystem::exists(file_));
    EXPECT_EQ(early->getInt("TotalScore"), 120);
    ASSERT_TRUE(early->setString("ID_0", "early"));
    EXPECT_EQ(late->getString("ID_0"), "early");

    // A file of no bytes is an empty database, made by the first write as well.
    const auto emptyFile = dir_.path() / "empty.sqlite";
    // Opening the stream creates the file, and with nothing written it stays at zero bytes.
    std::ofstream(emptyFile, std::ios::binary).flush();
    const auto onEmptyFile = PrefStore::open(emptyFile);
    ASSERT_NE(onEmptyFile, nullptr);
    EXPECT_EQ(onEmptyFile->getInt("TotalScore"), 0);
    ASSERT_TRUE(onEmptyFile->setInt("TotalScore", 7));
    // Read through a second store while the first is still open, so the value has to come from the
    // database.
    EXPECT_EQ(PrefStore::open(emptyFile)->getInt("TotalScore"), 7);
    EXPECT_TRUE(log().lines().empty());
}

// Writing the value already stored is acknowledged without a commit (the log of commits does not
// grow); a value another process stored since is overwritten all the same.
TEST_F(PrefStoreTest, AValueAlreadyStoredIsNotWrittenAgainButAnotherProcesssChangeIs) {
    const auto store = openStore();
    const auto other = openStore();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(store->setInt("TotalScore", 500));
    ASSERT_TRUE(store->setString("ID_0", "kept"));
    // In SQLite's write-ahead mode commits are appended to this file beside the database. Both
    // stores are still open, so it has not been folded back and removed, and its size shows
    // whether a commit was made. The local name hides the log() function within this test.
    const std::string log = file_.string() + "-wal";
    const auto logSize = std::filesystem::file_size(log);
    EXPECT_TRUE(store->setInt("TotalScore", 500));
    EXPECT_TRUE(store->setString("ID_0", "kept"));
    EXPECT_EQ(std::filesystem::file_size(log), logSize);

    // The store wrote 500 last, but the file now holds 600. Had it compared with the value it
    // remembers, it would skip the next write and leave 600; it has to compare with what is stored
    // now.
    ASSERT_TRUE(other->setInt("TotalScore", 600));
    ASSERT_TRUE(other->setString("ID_0", "changed"));
    EXPECT_TRUE(store->setInt("TotalScore", 500));
    EXPECT_TRUE(store->setString("ID_0", "kept"));
    EXPECT_EQ(other->getInt("TotalScore"), 500);
    EXPECT_EQ(other->getString("ID_0"), "kept");
    // The same number as a text is another entry.
    EXPECT_TRUE(store->setString("TotalScore", "500"));
    EXPECT_EQ(other->getString("TotalScore"), "500");
}

TEST_F(PrefStoreTest, KeysAndTextsAreStoredVerbatim) {
    using namespace std::string_literals;
    // Each key is a way for text to be changed on its way in or out: quotes and SQL fragments,
    // parameter and wildcard signs, an empty key, UTF-8 and 100000 characters. The s suffix keeps
    // all ten characters of the key with a zero byte inside; without it the literal would end at
    // "nul". Plain "nul" is in the list too, so cutting the longer key short would make the two
    // collide.
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "\"double\" and 'single' quotes",
        "?1 ?2 :name @p $x",
        "%_*",
        "",
        "nul\0inside"s,
        "nul",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87 \xe2\x9c\x93",
        std::string(100000, 'k'),
    };
    {
        const auto store = openStore();
        ASSERT_NE(store, nullptr);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The key serves as its own value and its index as the integer, so two keys that fell
            // together would show by a wrong number.
            ASSERT_TRUE(store->setString(keys[i], keys[i])) << i;
            ASSERT_TRUE(store->setInt(keys[i], static_cast<std::int32_t>(i))) << i;
        }
    }
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->getString(keys[i]), keys[i]) << i;
        EXPECT_EQ(store->getInt(keys[i]), static_cast<std::int32_t>(i)) << i;
    }
}

TEST_F(PrefStoreTest, EmptyTextIsAnEntryNotAnAbsence) {
    // A default view has no data pointer, which must not turn into SQL NULL.
    {
        const auto store = openStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->setString(std::string_view{}, std::string_view{}));
        // The entry has to exist after reopening: getString alone would also give "" for a key
        // that was not stored, which is why hasString is asked below.
        ASSERT_TRUE(store->setString("ID_6", std::string_view{}));
    }
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->hasString(""));
    EXPECT_TRUE(store->hasString("ID_6"));
    EXPECT_EQ(store->getString("ID_6"), "");
}

// A store that cannot be had plays on in memory: the level chosen is the level played, the reason
// said once however many writes follow.
void expectSessionOnly(PrefStore& store, const std::string& reason) {
    // Call this with a log that holds no errors but the one about this session, as the count below
    // must come to one. It also changes the store: CurrentLevel is left at 3 and ID_0 is deleted.
    EXPECT_TRUE(store.sessionOnly());
    // False means not saved, not refused: the value is in memory and reads back two lines on.
    EXPECT_FALSE(store.setInt("CurrentLevel", 3));
    EXPECT_FALSE(store.setString("ID_0", "chosen"));
    EXPECT_EQ(store.getInt("CurrentLevel"), 3);
    EXPECT_EQ(store.getString("ID_0"), "chosen");
    // Deletion answers false for the same reason, yet takes effect in memory.
    EXPECT_FALSE(store.deleteKey("ID_0"));
    EXPECT_FALSE(store.hasString("ID_0"));
    // Three changes have been turned away by now; the reason must not have been logged for each.
    const auto errors = std::count_if(log().lines().begin(), log().lines().end(),
                                      [](const LogLine& line) { return line.level == LogLevel::Error; });
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log().contains("PrefStore: " + reason + kInMemory)) << reason;
}

TEST_F(PrefStoreTest, AStoreThatCannotBeOpenedPlaysOnInMemoryAndLeavesOtherFilesAlone) {
    const std::filesystem::path regularFile = dir_.path() / "not-a-directory";
    std::ofstream(regularFile) << "plain file";
    const std::filesystem::path directory = dir_.path() / "prefs.sqlite";
    std::filesystem::create_directory(directory);

    // One path lies under a plain file, the other is a directory itself. SQLite gives both the
    // same error text, so one expectation serves.
    for (const auto& path : {regularFile / "prefs.sqlite", directory}) {
        SCOPED_TRACE(path);
        log().clear();
        const auto store = PrefStore::open(path);
        ASSERT_NE(store, nullptr);
        expectSessionOnly(*store, "cannot open " + path.string() + ": unable to open database file");
    }
    EXPECT_EQ(contentOf(regularFile), "plain file");
    EXPECT_TRUE(std::filesystem::is_empty(directory));
}

// A folder that takes no file (immutable, which stops root too): with no database yet the session
// starts empty; a database in it, in WAL mode and read-only itself, is read whole though SQLite
// cannot make its shared-memory file beside it.
TEST_F(PrefStoreTest, AFolderThatTakesNoFileStillGivesTheStoredPreferences) {
    const std::filesystem::path folder = dir_.path() / "data";
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / "prefs.sqlite";
    {
        // The lock ends with this block, so the database can be made in the same folder
        // afterwards.
        const test::UnwritableFile lockedFolder(folder);
        if (!lockedFolder.applied())
            GTEST_SKIP() << "this file system cannot make " << folder << " unwritable";
        const auto store = PrefStore::open(file);
        ASSERT_NE(store, nullptr);
        expectSessionOnly(*store, "cannot open " + file.string() + ": unable to open database file");
    }
    // The temporary store closes at the end of this statement. As the last connection it folds the
    // write-ahead log into the database and removes the side files, so 450 lies in the main file
    // alone, as the next check partly confirms.
    ASSERT_TRUE(PrefStore::open(file)->setInt("TotalScore", 450));
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-shm"));
    {
        // Both locks are needed: the one on the file makes the database read-only, and the one on
        // the folder keeps SQLite from making its -shm file beside it.
        const test::UnwritableFile lockedFile(file);
        const test::UnwritableFile lockedFolder(folder);
        ASSERT_TRUE(lockedFile.applied() && lockedFolder.applied());
        log().clear();
        const auto store = PrefStore::open(file);
        ASSERT_NE(store, nullptr);
        // Read before expectSessionOnly makes its changes, so this is the stored value. The reason
        // expected next is that the file is read-only, not that it could not be opened.
        EXPECT_EQ(store->getInt("TotalScore"), 450);
        expectSessionOnly(*store, file.string() + " is read-only");
    }
    // With the locks gone, the file still holds what it held before the session in memory.
    EXPECT_EQ(PrefStore::open(file)->getInt("TotalScore"), 450);
}

TEST_F(PrefStoreTest, AFileThatIsNotADatabaseIsKeptAsideAndAFreshOneStarted) {
    // 8192 bytes of x lack the header an SQLite file starts with, so the content is rejected as no
    // database rather than read as an empty one.
    const std::string foreignContent(8192, 'x');
    std::ofstream(file_, std::ios::binary) << foreignContent;
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->setInt("CurrentLevel", 2));
    // A second store reads the level from the fresh database while the first is still open.
    EXPECT_EQ(openStore()->getInt("CurrentLevel"), 2);
    EXPECT_EQ(contentOf(file_.string() + ".damaged"), foreignContent);
    EXPECT_TRUE(log().contains("PrefStore: " + file_.string() + " is not a database; it is kept as " +
                               file_.string() + ".damaged and a fresh one is started"));

    // A second damaged file is kept beside the first, which keeps its bytes.
    std::filesystem::remove(file_.string() + "-wal");
    // The side files belong to the fresh database made above. Left in place, they could give
    // SQLite valid pages for that database instead of the bytes written next.
    std::filesystem::remove(file_.string() + "-shm");
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << std::string(8192, 'y');
    // The level 2 stored earlier is gone, since the second damaged file is replaced by an empty
    // database as well.
    EXPECT_FALSE(openStore()->hasInt("CurrentLevel"));
    EXPECT_EQ(contentOf(file_.string() + ".damaged"), foreignContent);
    EXPECT_EQ(contentOf(file_.string() + ".damaged-2"), std::string(8192, 'y'));
    EXPECT_TRUE(log().contains("PrefStore: " + file_.string() + " is not a database; it is kept as " +
                               file_.string() + ".damaged-2 and a fresh one is started"));
}

TEST_F(PrefStoreTest, AReadOnlyFileIsSaidOnceAndTheSessionPlaysOnInMemory) {
    {
        const auto store = openStore();
        // Stored and closed before the file is locked, so that the read-only session has something
        // to start from.
        ASSERT_TRUE(store->setInt("CurrentLevel", 1));
        ASSERT_TRUE(store->setString("ID_0", "stored"));
    }
    {
        const test::UnwritableFile unwritable(file_);
        if (!unwritable.applied()) GTEST_SKIP() << "this file system cannot make " << file_ << " unwritable";
        log().clear();
        const auto store = openStore();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->sessionOnly());
        // A read-only file still supplies what it holds; only changes stay in memory, laid over
        // it.
        EXPECT_EQ(store->getString("ID_0"), "stored");
        // The level chosen is the level played, though it cannot be kept.
        EXPECT_FALSE(store->setInt("CurrentLevel", 3));
        EXPECT_FALSE(store->setInt("Complete", 3));
        EXPECT_EQ(store->getInt("CurrentLevel"), 3);
        EXPECT_EQ(store->getInt("Complete"), 3);
        // Two writes were turned away, but the one line comes from finding the file read-only, not
        // from each write.
        EXPECT_EQ(log().lines().size(), 1u);
        EXPECT_EQ(log().lines().front().text,
                  "PrefStore: " + file_.string() +
                      " is read-only: preferences changed in this session are kept "
                      "in memory and not saved");
    }
    // Opened after the lock is released: CurrentLevel is back at the stored 1, and Complete, set
    // only in memory, is absent.
    const auto reopened = openStore();
    EXPECT_FALSE(reopened->sessionOnly());
    EXPECT_EQ(reopened->getInt("CurrentLevel"), 1);
    EXPECT_FALSE(reopened->hasInt("Complete"));
}

TEST_F(PrefStoreTest, AnotherProcessSeesWritesAndWritesWhileTheStoreIsOpen) {
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setInt("TotalScore", 120));

    // The child expects the 120 written above, then stores 450 and a text. A skipped test also
    // exits with 0, so this status alone does not prove the writes; the two readings below do.
    ASSERT_EQ(runOtherProcess(file_), 0);

    EXPECT_EQ(store->getInt("TotalScore"), 450);
    EXPECT_EQ(store->getString("ID_2"), "from the other process");
}

// The second half of the test above, in its own process.
TEST(PrefStoreOtherProcess, WritesWhileTheFirstProcessHasTheStoreOpen) {
    const char* database = std::getenv(kOtherProcessDatabase);
    if (database == nullptr) GTEST_SKIP() << "runs only when started by the cross-process test";
    const auto store = PrefStore::open(database);
    ASSERT_NE(store, nullptr);
    // Shows that a write made by the parent, whose store is still open, is visible from here
    // before this process writes anything.
    EXPECT_EQ(store->getInt("TotalScore"), 120);
    EXPECT_TRUE(store->setInt("TotalScore", 450));
    EXPECT_TRUE(store->setString("ID_2", "from the other process"));
}

TEST_F(PrefStoreTest, WritesBlockedByAnotherWriterFailAndReadsGoOn) {
    // A blocked write waits up to this long before it fails. Four are blocked below, so 50 ms
    // keeps the wait near 0.2 seconds, where the default of 5 seconds could take 20.
    const auto store = openStore(50ms);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setInt("Complete", 4));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once, without writing anything. In write-ahead mode readers are
    // not held up by it, so getInt below still gives the stored 4.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_FALSE(store->setInt("Complete", 5));
    EXPECT_TRUE(log().contains("PrefStore: setInt failed: database is locked"));
    EXPECT_FALSE(store->setString("ID_0", "x"));
    EXPECT_FALSE(store->deleteKey("Complete"));
    EXPECT_FALSE(store->deleteAll());
    // The failed setInt of 5 is not kept in memory either: being locked out passes, unlike a full
    // disk or a read-only file, and does not turn the store to session-only.
    EXPECT_EQ(store->getInt("Complete"), 4);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is released, the same store writes again without being reopened.
    EXPECT_TRUE(store->setInt("Complete", 5));
    EXPECT_EQ(store->getInt("Complete"), 5);
}

// The disk fills mid-session: the session goes on in memory from what was stored, the write that
// failed in it, and the file keeps what it held.
TEST_F(PrefStoreTest, AFullDiskKeepsTheSessionInMemoryFromWhatWasStored) {
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setString("ID_1", "kept"));
    {
        // The limit is 262144 bytes and the text 1048576, so the write must break off partway. The
        // block lifts the limit before the checks.
        const test::FileSizeLimit limit(256 * 1024);
        EXPECT_FALSE(store->setString("big", std::string(1024 * 1024, 'b')));
    }
    EXPECT_TRUE(store->sessionOnly());
    EXPECT_EQ(store->getString("ID_1"), "kept");
    // The text that did not fit in the file is still whole in memory.
    EXPECT_EQ(store->getString("big").size(), 1024u * 1024u);
    // Checked before expectSessionOnly, whose own failing changes must not add a second line.
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_TRUE(log().lines().front().text.starts_with("PrefStore: setString failed: "));
    // The size limit reaches SQLite as a failed write, which it reports as a general I/O error and
    // not as its own full-disk code.
    expectSessionOnly(*store, "setString failed: " + std::string(sqlite3_errstr(SQLITE_IOERR)));

    // Opened while the first store is still in use, so this also shows that its memory is not
    // shared: neither the big text nor the CurrentLevel set by expectSessionOnly is found here.
    const auto reopened = openStore();
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->sessionOnly());
    EXPECT_EQ(reopened->getString("ID_1"), "kept");
    EXPECT_FALSE(reopened->hasString("big"));
    EXPECT_FALSE(reopened->hasInt("CurrentLevel"));
}

// A first start on a full disk: the database cannot even be set up, and the level chosen still plays.
TEST_F(PrefStoreTest, AFullDiskAtTheFirstWritePlaysOnInMemory) {
    const auto store = openStore();
    ASSERT_NE(store, nullptr);
    {
        // 1024 bytes is less than one page of SQLite's default 4096, so not even the empty table
        // can be written. The failure therefore comes from setting up the database, as the log
        // line says, and not from setInt.
        const test::FileSizeLimit limit(1024);
        EXPECT_FALSE(store->setInt("CurrentLevel", 2));
    }
    // The write answered false, yet its value has moved into memory with the session.
    EXPECT_EQ(store->getInt("CurrentLevel"), 2);
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_TRUE(log().lines().front().text.starts_with("PrefStore: cannot set up " + file_.string() + ": "))
        << log().lines().front().text;
    EXPECT_TRUE(log().lines().front().text.ends_with(kInMemory));
    EXPECT_TRUE(store->sessionOnly());
}

// Another tool may store integers wider than the store's 32 bits: they read as the nearest value
// that fits, never wrapped round.
TEST_F(PrefStoreTest, IntegersBeyondThirtyTwoBitsReadSaturated) {
    // Makes the database, its table and the row that the updates below change; an UPDATE finds
    // nothing to do where the row is absent.
    ASSERT_TRUE(openStore()->setInt("TotalScore", 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // The cases sit on and around the limits. 2147483648 is one above the largest 32-bit value and
    // -2147483649 one below the smallest. 4294967298 is 2 to the 32nd plus 2, which would read as
    // 2 if the upper bits were cut off. 2147483647 and -7 fit and must come through unchanged.
    const struct {
        std::int64_t stored;
        std::int32_t read;
    } cases[] = {
        {99999999999, INT32_MAX}, {4294967298, INT32_MAX}, {2147483648, INT32_MAX}, {-99999999999, INT32_MIN},
        {-2147483649, INT32_MIN}, {INT64_MIN, INT32_MIN},  {2147483647, INT32_MAX}, {-7, -7}};
    // One store stays open through all the cases, so each reading must fetch what the other
    // connection has just written.
    const auto store = openStore();
    for (const auto& c : cases) {
        const std::string sql =
            "UPDATE prefs SET value = " + std::to_string(c.stored) + " WHERE key = 'TotalScore'";
        ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(store->getInt("TotalScore"), c.read) << c.stored;
    }
    // The value read back is then stored as it reads.
    EXPECT_TRUE(store->setInt("TotalScore", INT32_MIN));
    EXPECT_EQ(openStore()->getInt("TotalScore"), INT32_MIN);
    sqlite3_close(other);
}

} // namespace
} // namespace sky
