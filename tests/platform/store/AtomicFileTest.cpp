/*
 * Checks that a save either replaces the whole file or leaves the old one as it was, with no
 * temporary left behind. Each test works in a directory of its own and judges by the bytes of the
 * target, the names left in the directory and the log. Failures are forced with a file size limit
 * and with targets that cannot be replaced; leftovers of interrupted saves are imitated by files
 * with old modification times.
 */
#include "platform/store/AtomicFile.h"

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <string_view>

namespace sky {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> patternOf(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // Values wrap at 256: index 9 gives 279, stored as 23. The i / 251 term keeps the bytes from
    // repeating every 256: index 0 gives 0, but index 256 gives 7936 + 1, stored as 1.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
    return bytes;
}

std::vector<std::uint8_t> contentOf(const std::filesystem::path& file) {
    return readWholeFile(file).bytes;
}

bool errorLoggedStartingWith(std::string_view prefix) {
    return std::any_of(log().lines().begin(), log().lines().end(), [&](const LogLine& line) {
        return line.level == LogLevel::Error && line.text.starts_with(prefix);
    });
}

// Sorted, because a directory is read in no fixed order and the callers compare whole lists.
std::vector<std::string> entriesOf(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    // The log is shared across tests, and some here expect it to be empty.
    void SetUp() override { log().clear(); }

    fixtures::TempDirectory dir_;
    // Built from dir_, so it has to stay declared after it.
    std::filesystem::path target_ = dir_.path() / "LevelData.dat";
};

TEST_F(AtomicFileTest, CreatesAndReplacesTheFileLeavingNoTemporary) {
    // The sizes go up, down to zero and up again, so bytes left over from longer earlier content
    // would show.
    for (const std::string_view content : {"first", "second and longer", "", "3"}) {
        ASSERT_TRUE(replaceFileAtomically(target_, bytesOf(content))) << content;
        EXPECT_EQ(contentOf(target_), bytesOf(content)) << content;
    }
    EXPECT_EQ(entriesOf(dir_.path()), std::vector<std::string>{"LevelData.dat"});
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    ASSERT_TRUE(replaceFileAtomically(target_, bytesOf("old level data")));
    {
        // 1024 bytes is far below the 65536 about to be written. The limit ends with this block,
        // before the files are looked at.
        const test::FileSizeLimit limit(1024);
        EXPECT_FALSE(replaceFileAtomically(target_, patternOf(64 * 1024)));
    }
    EXPECT_EQ(contentOf(target_), bytesOf("old level data"));
    EXPECT_EQ(entriesOf(dir_.path()), std::vector<std::string>{"LevelData.dat"});
    EXPECT_TRUE(log().contains("AtomicFile: cannot write a temporary file for " + target_.string() +
                               ": File too large"));
}

TEST_F(AtomicFileTest, TargetThatCannotBeReplacedStaysAsItWas) {
    // Both fail for root too, which a read-only directory would not.
    const std::filesystem::path directoryInPlace = dir_.path() / "in-place";
    std::filesystem::create_directory(directoryInPlace);
    std::ofstream(directoryInPlace / "inside") << "inside";
    const std::filesystem::path regularFile = dir_.path() / "plain";
    std::ofstream(regularFile) << "plain";

    // The first target is a directory with a file in it; the second lies under a plain file as if
    // that were a directory.
    for (const auto& target : {directoryInPlace, regularFile / "LevelData.dat"}) {
        log().clear();
        EXPECT_FALSE(replaceFileAtomically(target, bytesOf("new"))) << target;
        EXPECT_TRUE(errorLoggedStartingWith("AtomicFile: cannot ")) << target;
        EXPECT_NE(log().lines().back().text.find(target.string()), std::string::npos) << target;
    }
    EXPECT_EQ(entriesOf(dir_.path()), (std::vector<std::string>{"in-place", "plain"}));
    EXPECT_EQ(contentOf(directoryInPlace / "inside"), bytesOf("inside"));
    EXPECT_EQ(contentOf(regularFile), bytesOf("plain"));
}

TEST_F(AtomicFileTest, SweepRemovesOnlyTheStaleTemporariesOfInterruptedSaves) {
    // A leftover is named by a dot, the target's name, .tmp- and six characters. The kept names
    // either fit but are young, or lack a part: the leading dot, two of the six characters, the
    // name before .tmp-, or the whole .tmp- ending.
    const std::vector<std::string> stale = {".LevelData.dat.tmp-Ab12Cd", ".prefs.tmp-000000"};
    const std::vector<std::string> kept = {
        ".LevelData.dat.tmp-Fresh1", // young: a save may be under way in another process
        "LevelData.dat",
        "LevelData.dat.tmp-Ab12Cd",
        ".LevelData.dat.tmp-Ab12",
        ".tmp-Ab12Cd",
        ".notes",
    };
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& name : stale) {
        std::ofstream(dir_.path() / name) << "half a save";
        std::filesystem::last_write_time(dir_.path() / name, anHourAgo);
    }
    for (const auto& name : kept) {
        std::ofstream(dir_.path() / name) << "keep";
        if (name != ".LevelData.dat.tmp-Fresh1")
            std::filesystem::last_write_time(dir_.path() / name, anHourAgo);
    }
    // Right name and old enough, but a directory: the sweep leaves it and does not count it.
    std::filesystem::create_directory(dir_.path() / ".folder.tmp-Ab12Cd");
    std::filesystem::last_write_time(dir_.path() / ".folder.tmp-Ab12Cd", anHourAgo);

    // Files an hour old are past the limit of 60 seconds, while the one just written is not, so
    // only the two stale names go.
    EXPECT_EQ(sweepStaleTemporaries(dir_.path(), std::chrono::seconds(60)), 2);
    std::vector<std::string> expected = kept;
    expected.push_back(".folder.tmp-Ab12Cd");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesOf(dir_.path()), expected);
    EXPECT_TRUE(log().contains("AtomicFile: removed " + (dir_.path() / stale[0]).string() +
                               ", left by an interrupted save"));
}

} // namespace
} // namespace sky
