#include "tests/game/flow/FlowTestSupport.h"

#include "platform/store/AtomicFile.h"
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <thread>

namespace sky::test {
namespace {

constexpr int kLevels = 6;
constexpr int kRuns = 300;
constexpr char kBegin = 'b';
constexpr char kDone = 'd';

/// What a writer reports it has stored: the highest open level, the stored reset flag, and the
/// number of its last step, which it also stores as the "TotalScore" preference.
struct Stored {
    int currentLevel;
    bool startAfresh;
    std::int32_t step;
};

LevelData stateOf(Stored stored) {
    return progress(kLevels, stored.currentLevel, 3, stored.startAfresh);
}

/// The writer's loop: win the highest open level until all are open, then reset.
Stored next(Stored stored) {
    const std::int32_t step = stored.step + 1;
    return stored.currentLevel < kLevels ? Stored{stored.currentLevel + 1, false, step}
                                         : Stored{1, true, step};
}

void send(int pipe, const std::string& message) {
    if (::write(pipe, message.data(), message.size()) != static_cast<ssize_t>(message.size())) ::_exit(3);
}

void sendDone(int pipe, const LevelManger& manager, std::int32_t step) {
    std::string message = {kDone, static_cast<char>(manager.currentLevel),
                           manager.data->getIsGameStartedFirstTime() ? '1' : '0'};
    message.append(reinterpret_cast<const char*>(&step), sizeof step);
    send(pipe, message);
}

/// Runs in the child until it is killed. Each step is announced before it starts and reported
/// once it has returned (each message is one atomic pipe write).
[[noreturn]] void recordUntilKilled(const fs::path& dataDir, int pipe) {
    send(pipe, {kBegin});
    LoneManager lone(dataDir, kLevels);
    LevelManger& manager = lone.manager();
    const auto prefs = PrefStore::open(dataDir / "prefs.sqlite");
    if (!prefs) ::_exit(4);
    std::int32_t step = prefs->getInt("TotalScore");
    sendDone(pipe, manager, step);
    // Never outlives a parent that failed to kill it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        send(pipe, {kBegin});
        if (manager.currentLevel < kLevels)
            manager.Completed(3);
        else
            manager.Reset();
        if (!prefs->setInt("TotalScore", ++step)) ::_exit(5);
        sendDone(pipe, manager, step);
    }
    ::_exit(0);
}

/// The child's reports: the last completed step, and whether another one had begun.
struct Reports {
    std::optional<Stored> lastDone;
    bool stepUnderWay = false;
};

Reports readReports(int pipe) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    Reports reports;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == kBegin) {
            reports.stepUnderWay = true;
            continue;
        }
        std::int32_t step = 0;
        std::memcpy(&step, bytes.substr(i + 3, sizeof step).data(), sizeof step);
        reports.lastDone = Stored{bytes.at(i + 1), bytes.at(i + 2) == '1', step};
        reports.stepUnderWay = false;
        i += 2 + sizeof step;
    }
    return reports;
}

/// The file contents a kill may leave: the state before the step under way and the one after.
std::vector<std::optional<LevelData>> allowedStates(const std::optional<LevelData>& before,
                                                    const Reports& reports) {
    if (!reports.lastDone) {
        // Killed during the set-up, which rewrites a missing file or one asking for a fresh start.
        const bool setUpWrites = !before || before->getIsGameStartedFirstTime();
        return {before, setUpWrites ? std::optional(progress(kLevels, 1)) : before};
    }
    std::vector<std::optional<LevelData>> allowed = {stateOf(*reports.lastDone)};
    if (reports.stepUnderWay) allowed.push_back(stateOf(next(*reports.lastDone)));
    return allowed;
}

/// The scores a kill may leave: the one before the step under way and the one after.
std::vector<std::int32_t> allowedScores(std::int32_t before, const Reports& reports) {
    if (!reports.lastDone) return {before};
    std::vector<std::int32_t> allowed = {reports.lastDone->step};
    if (reports.stepUnderWay) allowed.push_back(reports.lastDone->step + 1);
    return allowed;
}

/// The stored score, after SQLite's own check of the whole database.
std::int32_t storedScore(const fs::path& dataDir) {
    const fs::path file = dataDir / "prefs.sqlite";
    if (!fs::exists(file)) return 0;
    sqlite3* db = nullptr;
    std::string integrity;
    std::int32_t score = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "null";
                return 0;
            },
            &integrity, nullptr);
        sqlite3_exec(
            db, "SELECT value FROM prefs WHERE key = 'TotalScore' AND kind = 0",
            [](void* out, int, char** values, char**) {
                *static_cast<std::int32_t*>(out) = std::stoi(values[0]);
                return 0;
            },
            &score, nullptr);
    }
    sqlite3_close(db);
    if (integrity != "ok") throw std::runtime_error("the preference database fails its check: " + integrity);
    return score;
}

std::optional<LevelData> fileState(const fs::path& dataDir) {
    if (!fs::exists(progressFile(dataDir))) return std::nullopt;
    const auto decoded = storedProgress(dataDir);
    if (decoded.content != LevelDataFile::Content::Record)
        throw std::runtime_error("the progress file is damaged");
    return decoded.record;
}

TEST(ProgressCrashTest, AWriterKilledAtAnyMomentLeavesThePreviousOrTheNewProgressAndPreferences) {
    fixtures::TempDirectory dataDir;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int interrupted = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::optional<LevelData> before = fileState(dataDir.path());
        std::int32_t scoreBefore = 0;
        ASSERT_NO_THROW(scoreBefore = storedScore(dataDir.path()));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            recordUntilKilled(dataDir.path(), pipe[1]);
        }
        ::close(pipe[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed, status " << status;
        const Reports reports = readReports(pipe[0]);
        ::close(pipe[0]);
        if (reports.stepUnderWay) ++interrupted;

        std::optional<LevelData> after;
        ASSERT_NO_THROW(after = fileState(dataDir.path()));
        const auto allowed = allowedStates(before, reports);
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), after), allowed.end())
            << "found " << (after ? ::testing::PrintToString(*after) : "no file");

        std::int32_t score = 0;
        ASSERT_NO_THROW(score = storedScore(dataDir.path()));
        const auto scores = allowedScores(scoreBefore, reports);
        EXPECT_NE(std::find(scores.begin(), scores.end(), score), scores.end())
            << "found score " << score << ", acknowledged " << scores.front();
    }
    EXPECT_GT(interrupted, kRuns / 2) << "most kills should land inside a step";
    // With no writer left, every temporary in the directory is a kill's leftover, and the sweep
    // at start takes all of them.
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dataDir.path()))
        temporaries += entry.path().filename().string().starts_with(".LevelData.dat.tmp-");
    EXPECT_EQ(sweepStaleTemporaries(dataDir.path(), std::chrono::seconds(0)), temporaries);
}

} // namespace
} // namespace sky::test
