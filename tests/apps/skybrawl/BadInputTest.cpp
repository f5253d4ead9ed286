// Every kind of bad input found to end the program or lose data, replayed through the program
// itself (built with the sanitizers in the test build): each must end with a clear line or
// status 2, take its documented fallback, keep what was stored, and never crash. A parser added
// later brings its rows here.
#include "game/flow/LevelDataFile.h"
#include "platform/core/FileRead.h"
#include "platform/store/PrefStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/UnwritableFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Replays a table of spoiled inputs against the real program, run headless as a child process on a
// temporary copy of the game data. For a row, the test first lets prepare spoil files and choose
// extra arguments, then makes a file unwritable if the row asks for it, then lets play write the
// scenario and spawn the program. Exit status and printed output are compared with the row, and
// keeps looks at what is left on disk once the file is writable again. The child gets the test's
// own environment through environ, which posix_spawn takes as an argument.
extern char** environ;

namespace sky {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

/// One run of the program: a game data folder (the shipped one, copied so a row can spoil it),
/// a data directory, a scenario, and what the run printed.
class ProgramRun {
  public:
    // The data directory is not created here: a row that needs it makes it, and a row can just as
    // well put a plain file in its place.
    ProgramRun() { fs::copy(SKYBRAWL_SOURCE_DIR "/data", gameData(), fs::copy_options::recursive); }

    [[nodiscard]] fs::path dir() const { return temp_.path(); }
    [[nodiscard]] fs::path gameData() const { return dir() / "game"; }
    [[nodiscard]] fs::path dataDir() const { return dir() / "data"; }
    [[nodiscard]] fs::path progressFile() const { return dataDir() / "LevelData.dat"; }

    // Makes the missing parent folders, so a row can write into the data directory before it
    // exists. The stream is a temporary that closes at the end of its statement, so the text has
    // left its buffer before the program starts.
    void write(const fs::path& file, const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // Zero bytes survive the way through std::string, since both the copy and the output go by
    // length and not by a terminator.
    void write(const fs::path& file, const Bytes& bytes) const {
        write(file, std::string(bytes.begin(), bytes.end()));
    }
    /// Replaces the text `from` in a file of the game data.
    void edit(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text(readWholeFile(gameData() / file).text());
        const auto at = text.find(from);
        // A changed shipped file would otherwise leave the row running on unspoiled data. When the
        // text occurs more than once, the first place alone is replaced.
        if (at == std::string::npos) throw std::runtime_error(from + " is not in " + file);
        write(gameData() / file, text.replace(at, from.size(), to));
    }

    /// Runs the program headless on the game data and data directory with the scenario and the
    /// extra arguments; the exit status, or -1 when it had to be stopped after a minute.
    /// `fileSizeLimit`, when not 0, is the most bytes the program may write into any one file, as
    /// on a full disk.
    int play(const std::string& scenario, std::vector<std::string> extra, std::size_t fileSizeLimit = 0) {
        write(dir() / "run.scenario", scenario);
        std::vector<std::string> args = {
            SKYBRAWL_PROGRAM, "--headless",       "--game-data", gameData().string(),
            "--data-dir",     dataDir().string(), "--script",    (dir() / "run.scenario").string()};
        // As the scenario tests say it: "# args: ..." on the first line.
        if (scenario.starts_with("# args: ")) {
            // The prefix is 8 characters long, so for kLevelGrid, whose first newline is at 36,
            // the 28 characters "--start-scene LevelSelection" are split into two arguments. Words
            // break at white space and quotes are not understood.
            std::istringstream words(scenario.substr(8, scenario.find('\n') - 8));
            for (std::string word; words >> word;)
                args.push_back(word);
        }
        // Last, so a row can repeat an option given above, as the row with a second --script does.
        args.insert(args.end(), extra.begin(), extra.end());
        // The pointers lead into the strings of args, so args must not grow or change between here
        // and the spawn.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // The spawned program finds the end of its arguments by this null pointer.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string output = (dir() / "output.txt").string();
        // The order matters: descriptor 1 is opened on the file first and then duplicated to 2.
        // Both then share one file position, so log and stderr lines follow one another instead of
        // overwriting each other.
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        // The program keeps the limit (and its ignoring the signal of a write past it) from here.
        std::optional<test::FileSizeLimit> limit;
        // Set before the spawn because the child inherits it, and dropped right after, since the
        // test process goes on to write files of its own. The scenario file is already written by
        // now.
        if (fileSizeLimit != 0) limit.emplace(fileSizeLimit);
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        limit.reset();
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns an error number instead of setting errno. No row expects -1, so a
        // program that cannot be started fails its row.
        if (spawned != 0) return -1;
        return waitFor(pid);
    }
    [[nodiscard]] std::string output() const {
        return std::string(readWholeFile(dir() / "output.txt").text());
    }

  private:
    // Polls instead of blocking, so a hung program cannot hang the tests. After the kill a
    // blocking waitpid collects the child, which would otherwise stay behind as a zombie.
    static int waitFor(pid_t pid) {
        // The steady clock keeps the minute a minute even when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        int status = 0;
        // With WNOHANG, 0 means the child is still running.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A death by signal maps above the statuses the rows expect: an abort (signal 6) gives
        // 134, a segmentation fault (11) gives 139, so a crash cannot pass for an expected ending.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fixtures::TempDirectory temp_;
};

/// `depth` objects (or arrays) each holding the next.
std::string nested(int depth, bool arrays) {
    // A depth of 2 gives {"a": {"a": 1}} for objects and [[1]] for arrays.
    std::string open = arrays ? "[" : R"({"a": )";
    std::string close = arrays ? "]" : "}";
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// The text of a scene whose objects sit `depth` deep in each other's children. The loops start at
// 1 because the innermost object has no list of its own: a depth of 2 gives {"objects": [{"name":
// "A", "children": [{"name": "A"}]}]}.
std::string nestedChildren(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 1; i < depth; ++i)
        text += R"({"name": "A", "children": [)";
    text += R"({"name": "A"})";
    for (int i = 1; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

// A valid progress record, made by the game's own encoder, with the first `open` of six levels
// open and no stars. `open` must lie between 0 and 6, as it indexes the six flags unchecked.
Bytes progressBytes(int open) {
    std::vector<std::int32_t> stars(6, 0);
    std::vector<bool> levels(6, false);
    for (int i = 0; i < open; ++i)
        levels[static_cast<std::size_t>(i)] = true;
    return LevelDataFile::encode(LevelData(stars, 0, levels, false));
}

// One row of the table. Rows fill the fields by position, so a new field belongs at the end with a
// default, and a row that sets the size limit must also give the fields before it, "" for no
// unwritable file.
struct BadInput {
    // The letters and digits of it also make up the test's name, so two rows must differ in those
    // and not just in punctuation.
    std::string name;
    /// Spoils the run's files; returns the extra arguments of the run.
    std::function<std::vector<std::string>(ProgramRun&)> prepare;
    std::string scenario;
    // In these rows 2 stands for a bad argument, settings file or scenario, 1 for game data the
    // program cannot start with, and 0 for a fallback after which it plays on.
    int status;
    /// A line the run must print (its log, or what it says on stderr).
    std::string says;
    /// What must still be there afterwards.
    std::function<void(const ProgramRun&)> keeps = [](const ProgramRun&) {};
    /// A file of the data directory that cannot be written during the run.
    std::string unwritable = {};
    /// The most bytes the run may write into any one file (0: no limit).
    std::size_t fileSizeLimit = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadInput. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadInput& input, std::ostream* os) {
    *os << input.name;
}

// The common opening of rows that begin at the level grid. It has to come first in a scenario,
// because play looks for "# args: " at the very start.
const std::string kLevelGrid =
    "# args: --start-scene LevelSelection\nframes 2\nexpect-scene LevelSelection\n";

// Building the table touches no files: the lambdas run later, inside the test, on that test's own
// ProgramRun.
std::vector<BadInput> badInputs() {
    const auto none = [](ProgramRun&) { return std::vector<std::string>{}; };
    // Puts the bad line after a good one and expects status 2. The numbers used below mostly
    // overflow their type: 1e39 is past the largest float, about 3.4e38, and 3000000000 is past
    // the largest int, 2147483647; 1e30 does fit a float and must be refused all the same.
    const auto scenarioLine = [none](const std::string& line) {
        return BadInput{"scenario line '" + line + "'", none, "frames 1\n" + line + "\n", 2,
                        "skybrawl: scenario "};
    };
    return {
        {"--settings names a directory",
         [](ProgramRun& run) {
             fs::create_directory(run.dir() / "settings");
             return std::vector<std::string>{"--settings", (run.dir() / "settings").string()};
         },
         "frames 1\n", 2, ": is a directory"},
        {"data/scenes.json is a directory",
         [](ProgramRun& run) {
             // The shipped file goes first, as a directory cannot be made under a name in use.
             fs::remove(run.gameData() / "scenes.json");
             fs::create_directory(run.gameData() / "scenes.json");
             return std::vector<std::string>{};
         },
         "frames 1\n", 1, "scenes.json: is a directory"},
        {"a settings file nested 10,000 objects deep",
         [](ProgramRun& run) {
             // The enclosing object adds a level, so the file nests 10,001 deep. It must be
             // refused by counting, since a parser that calls itself per level could run out of
             // stack.
             run.write(run.dir() / "deep.json", R"({"a": )" + nested(10000, false) + "}");
             return std::vector<std::string>{"--settings", (run.dir() / "deep.json").string()};
         },
         "frames 1\n", 2, "deep.json: nests deeper than 200 levels"},
        {"a settings file nesting arrays 100,000 deep",
         [](ProgramRun& run) {
             // Arrays have to count towards the depth as objects do.
             run.write(run.dir() / "deep.json", R"({"a": )" + nested(100000, true) + "}");
             return std::vector<std::string>{"--settings", (run.dir() / "deep.json").string()};
         },
         "frames 1\n", 2, "deep.json: nests deeper than 200 levels"},
        {"scene children nested 20,000 deep",
         [](ProgramRun& run) {
             // Replaces the shipped menu scene, and --start-scene makes the program load it
             // straight away. Every further child adds two levels of nesting, an object and its
             // list.
             run.write(run.gameData() / "scenes" / "MainMenu.json", nestedChildren(20000));
             return std::vector<std::string>{"--start-scene", "MainMenu"};
         },
         "frames 1\n", 1,
         "Scene 'MainMenu' could not be loaded: scenes/MainMenu.json: nests deeper than 200 levels"},
        {"a level icon whose manager's icon template is the icon",
         [](ProgramRun& run) {
             // Gives the icon a manager that makes icons from that same icon, so copying it would
             // go on without end. The comma closing the new text keeps the component list valid
             // before the shipped entries.
             run.edit("resources/LevelIcon.json", R"("components": [)",
                      R"("components": [{"type": "LevelManger", "IconTemplate": "LevelIcon", "zigzag": true,
                          "parentFirst": "LevelIcon", "parentSecond": "LevelIcon"},)");
             return std::vector<std::string>{};
         },
         kLevelGrid, 0,
         "Template 'LevelIcon' is not copied: a copy of it asks for another copy of it as it is made"},
        scenarioLine("wait 1e39"),
        scenarioLine("wait 1e30"),
        scenarioLine("scroll 1e39"),
        scenarioLine("axis \"Mouse X\" 1e39"),
        scenarioLine("frames 3000000000"),
        scenarioLine("pointer down 99999999999"),
        scenarioLine("expect-pref int K 99999999999"),
        {"a stored score near the largest number, and a win",
         [](ProgramRun& run) {
             fs::create_directories(run.dataDir());
             // Starts the score at 2147483547. The win must take it to exactly 2147483647, which
             // shows that the sum stops at the largest int instead of wrapping to a negative
             // score.
             EXPECT_TRUE(
                 PrefStore::open(run.dataDir() / "prefs.sqlite")->setInt("TotalScore", INT_MAX - 100));
             return std::vector<std::string>{};
         },
         kLevelGrid +
             "click 1\nframes 3\nexpect-scene MainScene\nclick Ok\ndefeat-enemies\nframes 1\nwait 3.6\n"
             "expect-pref int TotalScore 2147483647\nexpect-log Level Up\n",
         0, "[info] Level Up"},
        {"a damaged progress file",
         [](ProgramRun& run) {
             run.write(run.progressFile(), std::string("not the progress of this game"));
             return std::vector<std::string>{};
         },
         kLevelGrid, 0, "the progress starts afresh",
         [](const ProgramRun& run) {
             // The unreadable bytes are set aside under another name, unchanged, and a fresh
             // record that decodes takes the old name.
             EXPECT_EQ(readWholeFile(run.dataDir() / "LevelData.dat.damaged").text(),
                       "not the progress of this game");
             EXPECT_EQ(LevelDataFile::decode(readWholeFile(run.progressFile()).bytes).content,
                       LevelDataFile::Content::Record);
         }},
        {"a progress file over the size limit",
         [](ProgramRun& run) {
             run.write(run.progressFile(), progressBytes(4));
             // Growing the file pads it with zero bytes, so it begins with a valid record and is
             // one byte over what readWholeFile accepts by default.
             fs::resize_file(run.progressFile(), kDefaultMaxFileBytes + 1);
             return std::vector<std::string>{};
         },
         kLevelGrid +
             "click 1\nframes 3\nexpect-scene MainScene\nclick Ok\ndefeat-enemies\nframes 1\nwait 3.6\n"
             "click NextLevel\nframes 2\nexpect-scene LevelSelection\n",
         0, "progress it does not save",
         [](const ProgramRun& run) {
             // The scenario wins a level, which would normally save progress. An unchanged size
             // and an unchanged beginning show that the file was not replaced.
             EXPECT_EQ(fs::file_size(run.progressFile()), kDefaultMaxFileBytes + 1);
             // The larger limit is needed here, as the default one would turn this file away too.
             Bytes head = readWholeFile(run.progressFile(), kDefaultMaxFileBytes + 1).bytes;
             const Bytes stored = progressBytes(4);
             head.resize(stored.size());
             EXPECT_EQ(head, stored);
         }},
        {"a read-only preference database",
         [](ProgramRun& run) {
             fs::create_directories(run.dataDir());
             run.write(run.progressFile(), progressBytes(2));
             // Stored before the file becomes unwritable. The scenario then chooses level 2, so
             // finding 1 afterwards proves that the choice did not reach the disk.
             EXPECT_TRUE(PrefStore::open(run.dataDir() / "prefs.sqlite")->setInt("CurrentLevel", 1));
             return std::vector<std::string>{};
         },
         // Level 2 is chosen and level 2 plays, though the choice cannot be stored.
         kLevelGrid + "click 2\nframes 3\nexpect-scene MainScene\nexpect-log Level : 2\n", 0,
         "is read-only: preferences changed in this session are kept in memory and not saved",
         [](const ProgramRun& run) {
             EXPECT_EQ(PrefStore::open(run.dataDir() / "prefs.sqlite")->getInt("CurrentLevel"), 1);
         },
         "prefs.sqlite"},
        {"a preference file that is not a database",
         [](ProgramRun& run) {
             // A SQLite database starts with a fixed header text, which this lacks. The file must
             // be kept whole under the name ending in .damaged.
             run.write(run.dataDir() / "prefs.sqlite", std::string(4096, 'x'));
             return std::vector<std::string>{};
         },
         kLevelGrid + "click 1\nexpect-pref int CurrentLevel 1\n", 0, "and a fresh one is started",
         [](const ProgramRun& run) {
             EXPECT_EQ(readWholeFile(run.dataDir() / "prefs.sqlite.damaged").text(), std::string(4096, 'x'));
         }},
        {"a folder in place of the preference database",
         [](ProgramRun& run) {
             // Nothing can be stored here, so the choice of level 2 has to reach the next scene
             // from memory, and the folder must stay empty.
             fs::create_directories(run.dataDir() / "prefs.sqlite");
             run.write(run.progressFile(), progressBytes(2));
             return std::vector<std::string>{};
         },
         kLevelGrid + "click 2\nframes 3\nexpect-scene MainScene\nexpect-log Level : 2\n", 0,
         "prefs.sqlite: unable to open database file: preferences changed in this session are kept in "
         "memory and not saved",
         [](const ProgramRun& run) { EXPECT_TRUE(fs::is_empty(run.dataDir() / "prefs.sqlite")); }},
        {"a data directory that cannot be made",
         [](ProgramRun& run) {
             // No progress can be read either, so the scenario keeps to the first level.
             run.write(run.dataDir(), std::string("a file where the data directory goes"));
             return std::vector<std::string>{};
         },
         kLevelGrid + "click 1\nframes 3\nexpect-scene MainScene\nexpect-log Level : 1\n", 0,
         "DataDirectory: cannot create ",
         [](const ProgramRun& run) {
             EXPECT_EQ(readWholeFile(run.dataDir()).text(), "a file where the data directory goes");
         }},
        // No preference database yet, and no room for one (SQLite's shared-memory file alone takes
        // 32 KB): level 2 chosen is level 2 played, and its win opens level 3 in the progress file.
        {"a full disk at the first start",
         [](ProgramRun& run) {
             // Written before the size limit applies, with levels 1 and 2 open so that level 2 can
             // be clicked.
             run.write(run.progressFile(), progressBytes(2));
             return std::vector<std::string>{};
         },
         kLevelGrid +
             "click 2\nframes 3\nexpect-scene MainScene\nexpect-log Level : 2\nclick Ok\ndefeat-enemies\n"
             "frames 1\nwait 3.6\nexpect-log Level Up\nclick NextLevel\nframes 2\nexpect-scene "
             "LevelSelection\n"
             "expect-active 3/LockIcon false\n",
         0, ": preferences changed in this session are kept in memory and not saved",
         [](const ProgramRun& run) {
             const auto stored = LevelDataFile::decode(readWholeFile(run.progressFile()).bytes);
             ASSERT_EQ(stored.content, LevelDataFile::Content::Record);
             // The index counts from 0, so 2 is level 3. It was closed in the record written
             // beforehand, so the win of this run must have opened it and saved it within the 24
             // KB limit.
             EXPECT_TRUE(stored.record.getLevels().at(2));
         },
         "", 24 * 1024},
        {"temporaries of interrupted saves",
         [](ProgramRun& run) {
             run.write(run.dataDir() / ".LevelData.dat.tmp-Ab12Cd", std::string("half"));
             // Dated two hours back so that it looks abandoned and not like a save still under
             // way.
             fs::last_write_time(run.dataDir() / ".LevelData.dat.tmp-Ab12Cd",
                                 fs::file_time_type::clock::now() - std::chrono::hours(2));
             return std::vector<std::string>{};
         },
         "frames 1\n", 0, ".LevelData.dat.tmp-Ab12Cd, left by an interrupted save",
         [](const ProgramRun& run) {
             EXPECT_FALSE(fs::exists(run.dataDir() / ".LevelData.dat.tmp-Ab12Cd"));
         }},
        {"an unwritable --log-file",
         [](ProgramRun& run) {
             // A directory cannot be opened for writing whatever the user's rights, so this row
             // holds for root too.
             fs::create_directory(run.dir() / "log");
             return std::vector<std::string>{"--log-file", (run.dir() / "log").string()};
         },
         "frames 1\n", 2, "skybrawl: cannot write the log file"},
        {"--script naming a directory",
         [](ProgramRun& run) {
             fs::create_directory(run.dir() / "scripts");
             return std::vector<std::string>{"--script", (run.dir() / "scripts").string()};
         },
         "frames 1\n", 2, "scripts: is a directory"},
        {"a designer integer out of range",
         [](ProgramRun& run) {
             // The number is 2 to the power 32, plus 1. Cut down to 32 bits it would become a
             // believable 1, so the range has to be checked before the value is narrowed.
             run.edit("scenes/LevelSelection.json", R"("TotalLevels": 6)", R"("TotalLevels": 4294967297)");
             return std::vector<std::string>{"--start-scene", "LevelSelection"};
         },
         "frames 1\n", 1, "LevelManger.TotalLevels: 4294967297 is out of range (-2147483648 to 2147483647)"},
        {"a designer float out of range",
         [](ProgramRun& run) {
             // 1e39 would turn into infinity as a float.
             run.write(run.gameData() / "resources" / "GameSettings.json",
                       std::string(R"({"timeScale": 1e39})"));
             return std::vector<std::string>{"--start-scene", "MainScene"};
         },
         // The settings asset is then left out, as any resource that cannot be loaded, and the level plays.
         "frames 1\nexpect-scene MainScene\n", 0,
         "resources/GameSettings.json: timeScale: 1e+39 is out of range (a finite float)"},
        {"a picture whose header declares 8192 x 8192 pixels it does not hold",
         [](ProgramRun& run) {
             // At four bytes a pixel the declared size would take 268,435,456 bytes, while the
             // file holds no such data. Overwriting must be allowed, as the shipped picture is
             // already there.
             fs::copy_file(SKYBRAWL_SOURCE_DIR "/fuzz/seeds/png/huge-header-no-data.png",
                           run.gameData() / "resources" / "Pictures" / "Lock.png",
                           fs::copy_options::overwrite_existing);
             return std::vector<std::string>{"--start-scene", "LevelSelection"};
         },
         "frames 1\n", 0, "Pictures/Lock.png: is not a readable PNG picture"},
        {"a missing picture of the level icons",
         [](ProgramRun& run) {
             fs::remove(run.gameData() / "resources" / "Pictures" / "Lock.png");
             return std::vector<std::string>{};
         },
         // The icons are still made, without the lock's picture, and the first level opens from them.
         kLevelGrid + "tap 1\nframes 3\nexpect-scene MainScene\n", 0,
         "Resource 'Pictures/Lock' could not be loaded: "},
    };
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// The checks after the run are EXPECTs, so one failing run reports its status, its output and its
// stored files together.
TEST_P(BadInputTest, EndsWithAClearLineOrStatusTwoKeepsWhatWasStoredAndNeverCrashes) {
    const BadInput& input = GetParam();
    ProgramRun run;
    const auto extra = input.prepare(run);
    {
        // Applied after prepare, which may have to write the same file, and undone at the end of
        // this block, so that keeps can open it normally.
        std::optional<test::UnwritableFile> unwritable;
        if (!input.unwritable.empty()) {
            unwritable.emplace(run.dataDir() / input.unwritable);
            // Where the file stays writable the row would prove nothing, so it is skipped and not
            // counted as passed.
            if (!unwritable->applied()) GTEST_SKIP() << "this file system cannot make a file unwritable";
        }
        EXPECT_EQ(run.play(input.scenario, extra, input.fileSizeLimit), input.status) << run.output();
    }
    const std::string output = run.output();
    // The limit holds for the run's own log too: one cut there would hide what the checks look for.
    if (input.fileSizeLimit != 0) {
        // Strictly less, because a log of exactly the limit may have been cut there.
        EXPECT_LT(output.size(), input.fileSizeLimit) << "the run's log was cut";
    }
    EXPECT_NE(output.find(input.says), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    // The undefined behaviour sanitizer reports with these words and by default lets the program
    // go on, so the exit status alone could miss it.
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    input.keeps(run);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInputTest, ::testing::ValuesIn(badInputs()),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                             // GoogleTest accepts no spaces or punctuation in these names and
                             // requires them to be unique: "a damaged progress file" becomes
                             // "adamagedprogressfile".
                             std::string name;
                             for (const char c : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

} // namespace
} // namespace sky
