/*
 * Checks that writing an object and reading the bytes back yields an equal object. Each case pairs
 * a label with an object; the single test body runs once per case, passing the object's own class
 * and library names to the read.
 */
#include "tests/platform/nrbf/LevelFiles.h"

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <limits>

namespace sky::nrbf::test {
namespace {

struct RoundTrip {
    // Becomes the test's name suffix, so it must be unique here and hold only letters, digits and
    // underscores.
    std::string label;
    ClassObject object;
};

void PrintTo(const RoundTrip& trip, std::ostream* os) {
    *os << trip.label;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, ReadsBackWhatWasWritten) {
    const ClassObject& object = GetParam().object;
    const ReadResult result = read(write(object), {object.className, object.libraryName});
    // Stops here on a failed read, so the comparison below sees only a completed result.
    ASSERT_EQ(result.status, ReadStatus::Ok) << result.reason;
    EXPECT_EQ(result.object, object);
}

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// Lengths are stored seven bits to a byte: 128 and 200 need two bytes, 20000 needs three. The
// split literal keeps its final "e" from being read as another digit of the \x9f escape.
INSTANTIATE_TEST_SUITE_P(
    Objects, RoundTripTest,
    ::testing::Values(
        RoundTrip{"ExtremeValues", levelData({int32Min, -1, int32Max}, int32Min, {false, true}, true)},
        RoundTrip{"EmptyArrays", levelData({}, 7, {}, false)},
        RoundTrip{
            "NullArrays",
            {"LevelData",
             levelLibrary,
             {{"Stars", NullArray{PrimitiveType::Int32}}, {"Levels", NullArray{PrimitiveType::Boolean}}}}},
        RoundTrip{"NoMembers", {"Empty", "lib", {}}},
        RoundTrip{"MultiByteLengths",
                  {std::string(200, 'c'), std::string(20000, 'l'), {{std::string(128, 'm'), 1}}}},
        RoundTrip{"Utf8Names",
                  {"Stufe\xc3\xbc",
                   "Bibliothek \xe2\x82\xac",
                   {{"gr\xc3\xb6\xc3\x9f"
                     "e",
                     5}}}},
        RoundTrip{"ArraysBetweenPrimitives",
                  {"Mixed",
                   "lib",
                   {{"a", std::vector<bool>{true}},
                    {"b", NullArray{PrimitiveType::Int32}},
                    {"c", std::vector<std::int32_t>{1, 2}},
                    {"d", false},
                    {"e", std::vector<std::int32_t>(1000, -5)}}}}),
    [](const auto& info) { return info.param.label; });

} // namespace
} // namespace sky::nrbf::test
