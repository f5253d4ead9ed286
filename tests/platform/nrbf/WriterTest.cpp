/*
 * Checks the write overload that takes a layout and separate values: its output must equal that
 * for the equivalent ClassObject, and values that don't match the layout must throw. Both tests
 * share one two-member layout, whose order the values follow.
 */
#include "tests/platform/nrbf/LevelFiles.h"

#include "platform/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace sky::nrbf::test {
namespace {

constexpr MemberLayout flagAndStars[] = {
    {"flag", {BinaryType::Primitive, PrimitiveType::Boolean}},
    {"stars", {BinaryType::PrimitiveArray, PrimitiveType::Int32}},
};
const ClassLayout layout{"Progress", "lib", flagAndStars};

TEST(WriterTest, LayoutValuesAreWrittenAsTheSameObjectWouldBe) {
    const std::vector<std::int32_t> stars{3, 0, -1};
    // The span only views the vector, which must outlive the write.
    const ValueView values[] = {true, std::span<const std::int32_t>(stars)};
    EXPECT_EQ(write(layout, values),
              write(ClassObject{"Progress", "lib", {{"flag", true}, {"stars", stars}}}));
    const ValueView noStars[] = {false, NullArray{PrimitiveType::Int32}};
    EXPECT_EQ(
        write(layout, noStars),
        write(ClassObject{"Progress", "lib", {{"flag", false}, {"stars", NullArray{PrimitiveType::Int32}}}}));
}

TEST(WriterTest, RefusesValuesThatDoNotFitTheLayout) {
    const std::vector<std::int32_t> stars{3};
    const std::vector<bool> open{true};
    // In order: one value too few, one too many, an integer for the flag, booleans for the integer
    // array, a null array of the wrong element type, and a lone integer for the array.
    const std::vector<std::vector<ValueView>> cases{
        {true},
        {true, std::span<const std::int32_t>(stars), 1},
        {1, std::span<const std::int32_t>(stars)},
        {true, std::cref(open)},
        {true, NullArray{PrimitiveType::Boolean}},
        {true, 3},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_THROW((void)write(layout, cases[i]), std::invalid_argument) << "case " << i;
}

} // namespace
} // namespace sky::nrbf::test
