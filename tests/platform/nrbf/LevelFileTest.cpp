/*
 * Checks write and read against the stored level files, then cuts each file at lengths from 0 to
 * one byte short and expects a refusal with a reason. The measure is the bytes on disk and not a
 * round trip, so a mistake shared by reader and writer still shows.
 */
#include "tests/platform/nrbf/LevelFiles.h"

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

#include <gtest/gtest.h>

namespace sky::nrbf::test {
namespace {

class LevelFileTest : public ::testing::TestWithParam<LevelFile> {};

TEST_P(LevelFileTest, WritesTheReferenceBytes) {
    EXPECT_EQ(write(GetParam().object), loadLevelFile(GetParam().name));
}

TEST_P(LevelFileTest, ReadsTheReferenceValues) {
    const ReadResult result = read(loadLevelFile(GetParam().name), levelExpected());
    ASSERT_EQ(result.status, ReadStatus::Ok) << result.reason;
    EXPECT_EQ(result.object, GetParam().object);
}

TEST_P(LevelFileTest, RefusesEveryTruncation) {
    const Bytes full = loadLevelFile(GetParam().name);
    for (std::size_t size = 0; size < full.size(); ++size) {
        const ReadResult result = read(std::span(full).first(size), levelExpected());
        EXPECT_EQ(result.status, ReadStatus::Refused) << "cut at " << size;
        EXPECT_FALSE(result.reason.empty()) << "cut at " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(ReferenceFiles, LevelFileTest, ::testing::ValuesIn(levelFiles()),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so fresh-1-level.dat becomes fresh1level. The results must
                             // also differ from each other.
                             std::string name = info.param.name.substr(0, info.param.name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace sky::nrbf::test
