#include "platform/store/AtomicFile.h"

#include "FileSizeLimit.h"
#include "platform/core/Log.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include <sys/stat.h>

namespace sky {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> patternOf(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
    return bytes;
}

bool errorLoggedStartingWith(std::string_view prefix) {
    return std::any_of(log().lines().begin(), log().lines().end(), [&](const LogLine& line) {
        return line.level == LogLevel::Error && line.text.starts_with(prefix);
    });
}

std::vector<std::string> entriesOf(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override { log().clear(); }

    fixtures::TempDirectory dir_;
    std::filesystem::path target_ = dir_.path() / "LevelData.dat";
};

TEST_F(AtomicFileTest, CreatesAndReplacesTheFileLeavingNoTemporary) {
    for (const std::string_view content : {"first", "second and longer", "", "3"}) {
        ASSERT_TRUE(replaceFileAtomically(target_, bytesOf(content))) << content;
        EXPECT_EQ(readWholeFile(target_), bytesOf(content)) << content;
    }
    EXPECT_EQ(entriesOf(dir_.path()), std::vector<std::string>{"LevelData.dat"});
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    ASSERT_TRUE(replaceFileAtomically(target_, bytesOf("old level data")));
    {
        const test::FileSizeLimit limit(1024);
        EXPECT_FALSE(replaceFileAtomically(target_, patternOf(64 * 1024)));
    }
    EXPECT_EQ(readWholeFile(target_), bytesOf("old level data"));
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

    for (const auto& target : {directoryInPlace, regularFile / "LevelData.dat"}) {
        log().clear();
        EXPECT_FALSE(replaceFileAtomically(target, bytesOf("new"))) << target;
        EXPECT_TRUE(errorLoggedStartingWith("AtomicFile: cannot ")) << target;
        EXPECT_NE(log().lines().back().text.find(target.string()), std::string::npos) << target;
    }
    EXPECT_EQ(entriesOf(dir_.path()), (std::vector<std::string>{"in-place", "plain"}));
    EXPECT_EQ(readWholeFile(directoryInPlace / "inside"), bytesOf("inside"));
    EXPECT_EQ(readWholeFile(regularFile), bytesOf("plain"));
}

TEST_F(AtomicFileTest, MissingFileReadsAsNothingWithoutAnError) {
    EXPECT_EQ(readWholeFile(target_), std::nullopt);
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(AtomicFileTest, UnreadableFileReadsAsNothingAndIsLogged) {
    EXPECT_EQ(readWholeFile(dir_.path()), std::nullopt);
    EXPECT_TRUE(errorLoggedStartingWith("AtomicFile: cannot read " + dir_.path().string()));
}

TEST_F(AtomicFileTest, ReadIsBoundedByTheMaximumSize) {
    struct Case {
        std::size_t fileSize;
        std::size_t maxBytes;
        bool readable;
    };
    const std::size_t chunk = 64 * 1024;
    for (const Case c : {Case{10, 10, true}, Case{11, 10, false}, Case{0, 0, true}, Case{1, 0, false},
                         Case{2 * chunk, 2 * chunk, true}, Case{2 * chunk + 1, 2 * chunk, false},
                         Case{3 * chunk + 5, kDefaultMaxFileBytes, true}}) {
        log().clear();
        const auto content = patternOf(c.fileSize);
        ASSERT_TRUE(replaceFileAtomically(target_, content));
        const auto read = readWholeFile(target_, c.maxBytes);
        if (c.readable) {
            EXPECT_EQ(read, content) << c.fileSize << " / " << c.maxBytes;
        } else {
            EXPECT_EQ(read, std::nullopt) << c.fileSize << " / " << c.maxBytes;
            EXPECT_TRUE(log().contains("AtomicFile: cannot read " + target_.string() + ": larger than " +
                                       std::to_string(c.maxBytes) + " bytes"));
        }
    }
}

TEST_F(AtomicFileTest, AFileOfNoKnownSizeIsReadToItsEnd) {
    // A pipe tells no size ahead and hands its bytes over in pieces.
    const std::filesystem::path pipe = dir_.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto content = patternOf(3 * 64 * 1024 + 5);
    std::thread writer([&] {
        std::ofstream out(pipe, std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
    });
    const auto read = readWholeFile(pipe);
    writer.join();
    EXPECT_EQ(read, content);
}

} // namespace
} // namespace sky
