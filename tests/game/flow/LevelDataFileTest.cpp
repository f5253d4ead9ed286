/*
 * Checks the progress file format in both directions against stored reference files, then feeds
 * the decoder damaged ones. Each reference file is paired with the record it holds, so decoding
 * must give that record and encoding must give the same bytes.
 */
#include "tests/game/flow/DamagedFiles.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

struct ReferenceFile {
    std::string name;
    LevelData record;
};

void PrintTo(const ReferenceFile& file, std::ostream* os) {
    *os << file.name;
}

std::vector<ReferenceFile> referenceFiles() {
    std::vector<std::int32_t> twentyStars(20, 3);
    // The highest open level has not been won yet, so it has no stars.
    twentyStars.back() = 0;
    return {
        {"fresh-1-level.dat", LevelData({0}, 0, {true}, false)},
        {"five-levels-two-open.dat", LevelData({3, 0, 0, 0, 0}, 0, {true, true, false, false, false}, false)},
        {"twenty-levels-all-open-reset-flag.dat",
         LevelData(twentyStars, 0, std::vector<bool>(20, true), true)},
    };
}

class LevelDataFileTest : public ::testing::TestWithParam<ReferenceFile> {};

TEST_P(LevelDataFileTest, ReadsTheReferenceFileAsItsRecord) {
    const LevelDataFile::Decoded decoded = LevelDataFile::decode(referenceFile(GetParam().name));
    ASSERT_EQ(decoded.content, LevelDataFile::Content::Record);
    EXPECT_EQ(decoded.record, GetParam().record);
}

TEST_P(LevelDataFileTest, WritesTheRecordAsTheReferenceBytes) {
    EXPECT_EQ(LevelDataFile::encode(GetParam().record), referenceFile(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(ReferenceFiles, LevelDataFileTest, ::testing::ValuesIn(referenceFiles()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "fresh-1-level.dat" becomes "fresh1level".
                             std::string name = info.param.name.substr(0, info.param.name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

// Each reference file is cut at every length from zero to one byte short of whole. The expected
// content comes from the entry, as a null root is told apart from an unreadable file.
TEST(LevelDataFileDamageTest, DamagedFilesHoldNoRecord) {
    const auto files = damagedFiles(
        {"fresh-1-level.dat", "five-levels-two-open.dat", "twenty-levels-all-open-reset-flag.dat"});
    for (const DamagedFile& file : files)
        EXPECT_EQ(LevelDataFile::decode(file.bytes).content, file.content) << file.name;
}

} // namespace
} // namespace sky::test
