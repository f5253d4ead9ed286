/*
 * Checks reading a whole file into memory: the size limit, files whose reported size is no guide,
 * and paths that can't be read. Each failed read must give a status, an exact error text that
 * starts with the path, and no bytes where that is checked.
 */
#include "platform/core/FileRead.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace sky {
namespace {

namespace fs = std::filesystem;

// The i / 251 term keeps the pattern from repeating every 256 bytes. Bytes 65536 apart differ by 5
// or 6 modulo 256, so a block read twice or left out would show up in the comparison.
std::vector<std::uint8_t> patternOf(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
    return bytes;
}

void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a test reads it. Opening it also cuts off what an earlier case wrote.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class FileReadTest : public ::testing::Test {
  protected:
    // Must stay declared before file_, whose initialiser calls dir_.path().
    fixtures::TempDirectory dir_;
    fs::path file_ = dir_.path() / "LevelData.dat";
};

TEST_F(FileReadTest, ReadsWholeFilesUpToTheLimitAndRefusesLargerOnes) {
    struct Case {
        std::size_t fileSize;
        std::size_t maxBytes;
        bool readable;
    };
    const std::size_t chunk = 64 * 1024;
    // The limit itself is still allowed: 131072 bytes pass a limit of 131072, and 131073 are
    // refused. A limit of 0 accepts only an empty file.
    for (const Case c : {Case{10, 10, true}, Case{11, 10, false}, Case{0, 0, true}, Case{1, 0, false},
                         Case{2 * chunk, 2 * chunk, true}, Case{2 * chunk + 1, 2 * chunk, false},
                         Case{3 * chunk + 5, kDefaultMaxFileBytes, true}}) {
        SCOPED_TRACE(std::to_string(c.fileSize) + " / " + std::to_string(c.maxBytes));
        const auto content = patternOf(c.fileSize);
        writeFile(file_, content);
        const FileRead read = readWholeFile(file_, c.maxBytes);
        if (c.readable) {
            EXPECT_EQ(read.status, FileRead::Status::Read);
            EXPECT_EQ(read.bytes, content);
        } else {
            EXPECT_EQ(read.status, FileRead::Status::Unreadable);
            EXPECT_EQ(read.error,
                      file_.string() + ": is larger than " + std::to_string(c.maxBytes) + " bytes");
        }
    }
}

TEST_F(FileReadTest, AFileThatReportsNoSizeIsReadToItsEnd) {
    // Linux reports a size of 0 for files under /proc although reading them yields text, so a
    // reader that trusted the size would return nothing.
    const FileRead read = readWholeFile("/proc/self/status");
    ASSERT_EQ(read.status, FileRead::Status::Read) << read.error;
    EXPECT_TRUE(read.text().starts_with("Name:"));
    EXPECT_NE(read.text().find("VmPeak:"), std::string_view::npos);
}

TEST_F(FileReadTest, WhatIsNoReadableFileIsAnErrorNamingIt) {
    const fs::path fifo = dir_.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir_.path() / "folder");
    std::ofstream(dir_.path() / "plain") << "x";
    struct Case {
        fs::path file;
        FileRead::Status status;
        std::string error;
    };
    // file_ is never written in this test, so it is missing. The last path goes through a regular
    // file as if it were a folder, which counts as unreadable and not as missing.
    for (const Case& c : {
             Case{file_, FileRead::Status::Missing, file_.string() + ": does not exist"},
             Case{dir_.path() / "folder", FileRead::Status::Unreadable,
                  (dir_.path() / "folder").string() + ": is a directory"},
             // Refused at once: a reader that waited for a writer would hang the game.
             Case{fifo, FileRead::Status::Unreadable, fifo.string() + ": is not a regular file"},
             Case{dir_.path() / "plain" / "inside", FileRead::Status::Unreadable,
                  (dir_.path() / "plain" / "inside").string() + ": cannot be opened: Not a directory"},
         }) {
        SCOPED_TRACE(c.file.string());
        const FileRead read = readWholeFile(c.file);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.error, c.error);
        EXPECT_TRUE(read.bytes.empty());
    }
}

} // namespace
} // namespace sky
