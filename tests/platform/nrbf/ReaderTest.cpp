/*
 * Tests the general reader by patching the fresh one-level file in memory and checking the status,
 * object or refusal reason that read returns. The patches name byte patterns and not offsets, and
 * replaced throws if a pattern is missing or ambiguous, so a changed data file shows up at once.
 * The DamagedInputTest cases pair a stream with a piece of the reason text, to show that the
 * intended check refused it and not another one. The patterns carry the ids of that file: class 1,
 * library 2, arrays 3 and 4.
 */
#include "tests/platform/nrbf/LevelFiles.h"

#include "platform/nrbf/Reader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sky::nrbf::test {
namespace {

// The fresh one-level file: Stars = {0} as array 3, Levels = {true} as array 4, flag false.
Bytes fresh() {
    return loadLevelFile("fresh-1-level.dat");
}

Bytes text(std::string_view s) {
    return {s.begin(), s.end()};
}

/// `bytes` with the single occurrence of `from` replaced by `to`.
Bytes replaced(Bytes bytes, const Bytes& from, const Bytes& to) {
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // The second search starts one byte on, so overlapping matches count too. A pattern that fits
    // twice could patch the wrong field.
    if (at == bytes.end() || std::search(at + 1, bytes.end(), from.begin(), from.end()) != bytes.end())
        throw std::logic_error("pattern must occur exactly once");
    // The position is kept as an offset because erase invalidates `at`.
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + std::ptrdiff_t(from.size()));
    bytes.insert(bytes.begin() + offset, to.begin(), to.end());
    return bytes;
}

Bytes appended(Bytes bytes, const Bytes& tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Counting from 0, bytes 1 to 4 hold the root id and bytes 9 to 12 the version that the
// OtherVersion case raises from 1 to 2.
const Bytes header{0x00, 0x01, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x01, 0, 0, 0, 0, 0, 0, 0};
// A reference record: type 9, then the id of the array as a little-endian Int32.
const Bytes starsReference{0x09, 0x03, 0, 0, 0};
const Bytes levelsReference{0x09, 0x04, 0, 0, 0};
// Type 0x0f, id 3, length 1, element type 8 (Int32), then the single value 0 in four bytes.
const Bytes starsArray{0x0f, 0x03, 0, 0, 0, 0x01, 0, 0, 0, 0x08, 0, 0, 0, 0};
// The same layout with id 4 and element type 1 (Boolean), whose one element takes a single byte.
const Bytes levelsArray{0x0f, 0x04, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0x01};
const Bytes messageEnd{0x0b};

TEST(ReaderTest, NullRootIsItsOwnStatus) {
    // The header still names root id 1, which no record here carries. A null record in place of
    // the root is reported as NullRoot and not as a refusal.
    const ReadResult result = read(appended(header, {0x0a, 0x0b}), levelExpected());
    EXPECT_EQ(result.status, ReadStatus::NullRoot);
}

TEST(ReaderTest, AnyNonZeroBooleanByteIsTrue) {
    // The flag is the last member value, between the Levels reference and the 0x0f that opens the
    // Stars array. A lone 0x00 occurs many times, so both neighbours are needed to pin it down.
    const Bytes flagTwo =
        replaced(fresh(), appended(levelsReference, {0x00, 0x0f}), appended(levelsReference, {0x02, 0x0f}));
    // 0x01, 0x01 is the element type followed by the element, and only the second becomes 0xff.
    // The inner call searches just the eleven bytes of the array, where this short pattern is
    // unique.
    const Bytes levelFf = replaced(flagTwo, levelsArray, replaced(levelsArray, {0x01, 0x01}, {0x01, 0xff}));
    const ReadResult result = read(levelFf, levelExpected());
    ASSERT_EQ(result.status, ReadStatus::Ok) << result.reason;
    EXPECT_EQ(result.object, levelData({0}, 0, {true}, true));
}

TEST(ReaderTest, NullArrayMemberKeepsItsElementType) {
    // The array record has to go along with the reference, since an array that no member refers to
    // is refused (see the UnreferencedArray case).
    const Bytes noLevels = replaced(replaced(fresh(), levelsReference, {0x0a}), levelsArray, {});
    const ReadResult result = read(noLevels, levelExpected());
    ASSERT_EQ(result.status, ReadStatus::Ok) << result.reason;
    ClassObject expected = levelData({0}, 0, {}, false);
    // levelData takes a vector and cannot express null, so member 2, Levels, is overwritten. A
    // null array must not be read as an empty one.
    expected.members[2].value = NullArray{PrimitiveType::Boolean};
    EXPECT_EQ(result.object, expected);
}

TEST(ReaderTest, ResolvesArraysWrittenBeforeTheClass) {
    Bytes bytes = fresh();
    const Bytes arrays = appended(starsArray, levelsArray);
    // Takes both arrays out of their place at the end, so that the insert below moves them instead
    // of repeating ids 3 and 4.
    bytes = replaced(bytes, appended(arrays, messageEnd), messageEnd);
    // The arrays now precede the library and class records, so they are read before a member
    // refers to them.
    bytes.insert(bytes.begin() + std::ptrdiff_t(header.size()), arrays.begin(), arrays.end());
    const ReadResult result = read(bytes, levelExpected());
    ASSERT_EQ(result.status, ReadStatus::Ok) << result.reason;
    EXPECT_EQ(result.object, levelData({0}, 0, {true}, false));
}

TEST(ReaderTest, FindsMembersByName) {
    const ReadResult result = read(fresh(), levelExpected());
    ASSERT_EQ(result.status, ReadStatus::Ok) << result.reason;
    const Member* levels = result.object.find("Levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->value, Value{std::vector<bool>{true}});
    // Lookup is case-sensitive and gives nullptr when no name matches.
    EXPECT_EQ(result.object.find("levels"), nullptr);
}

// Names must match in full: an added letter, a different case or just the first word of the
// library name is refused.
TEST(ReaderTest, RefusesAnotherClassOrLibraryThanExpected) {
    for (const Expected& expected :
         {Expected{"LevelDataX", levelLibrary}, Expected{"levelData", levelLibrary},
          Expected{"LevelData", "Skybrawl"}, Expected{"LevelData", ""}}) {
        const ReadResult result = read(fresh(), expected);
        EXPECT_EQ(result.status, ReadStatus::Refused) << expected.className << " / " << expected.libraryName;
        // A refusal must not hand out members that were already read.
        EXPECT_TRUE(result.object.members.empty());
    }
}

struct Damage {
    // Becomes the test name, so it must be unique and made of letters, digits and underscores.
    std::string label;
    Bytes bytes;
    // Looked up as a substring, so part of the message is enough: OtherVersion asks just for
    // "version".
    std::string reason;
};

void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.label;
}

class DamagedInputTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedInputTest, IsRefusedForTheRightReason) {
    const ReadResult result = read(GetParam().bytes, levelExpected());
    EXPECT_EQ(result.status, ReadStatus::Refused);
    EXPECT_NE(result.reason.find(GetParam().reason), std::string::npos) << result.reason;
}

// 2^31 - 1 in little-endian order, put in as a member count and as an array length. Far fewer
// bytes follow, so the reader must answer "end of data".
const Bytes int32Max{0xff, 0xff, 0xff, 0x7f};
// Type 0x0c, id 2, then 0x3f as the length prefix for the 63 bytes of levelLibrary. A name of 128
// bytes or more would need a longer prefix.
const Bytes library = appended({0x0c, 0x02, 0, 0, 0, 0x3f}, text(levelLibrary));
// Type 5 and object id 1, the id that the header names as root.
const Bytes classStart{0x05, 0x01, 0, 0, 0};

/// The class record with its member values, renumbered to `id`.
Bytes classRecord(std::uint8_t id) {
    const Bytes file = fresh();
    const auto begin = std::search(file.begin(), file.end(), classStart.begin(), classStart.end());
    // The Stars array directly follows the class record in the fresh file, so its start marks the
    // end of the slice.
    const auto end = std::search(begin, file.end(), starsArray.begin(), starsArray.end());
    // With id 1 again, the copy would also be a duplicate object id, and SecondClass could not
    // tell the two refusals apart.
    return replaced(Bytes(begin, end), classStart, {0x05, id, 0, 0, 0});
}

// Some patches drop a second record so that just one rule is broken: ReferenceToClass also removes
// the Stars array, which would otherwise be left unreferenced. Patterns take in neighbouring bytes
// to be unique: 0x01, 0, 0, 0, 0 finds the version, because the root id 1 is followed by 0xff. In
// HugeStringLength, '?' is 0x3f, the prefix for 63, and becomes fe ff ff ff 07, which decodes to
// 2^31 - 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedInputTest,
    ::testing::Values(
        Damage{"Empty", {}, "end of data"},
        Damage{"NoHeader", replaced(fresh(), header, {}), "no stream header"},
        Damage{"OtherVersion",
               replaced(fresh(), header, replaced(header, {0x01, 0, 0, 0, 0}, {0x02, 0, 0, 0, 0})),
               "version"},
        Damage{"WrongClass", replaced(fresh(), text("LevelData"), text("LevelDatb")), "unexpected class"},
        Damage{"WrongLibrary", replaced(fresh(), text("Skybrawl,"), text("Skybrawk,")), "unexpected library"},
        Damage{"UndeclaredLibrary",
               replaced(fresh(), {0x01, 0x01, 0x02, 0, 0, 0}, {0x01, 0x01, 0x07, 0, 0, 0}),
               "undeclared library"},
        Damage{"DuplicateLibrary", replaced(fresh(), library, appended(library, library)),
               "duplicate library id"},
        Damage{
            "HugeStringLength",
            replaced(fresh(), text("?Skybrawl"), appended({0xfe, 0xff, 0xff, 0xff, 0x07}, text("Skybrawl"))),
            "end of data"},
        Damage{"HugeMemberCount", replaced(fresh(), {0x04, 0, 0, 0, 0x05}, appended(int32Max, {0x05})),
               "end of data"},
        Damage{"NegativeMemberCount",
               replaced(fresh(), {0x04, 0, 0, 0, 0x05}, {0xff, 0xff, 0xff, 0xff, 0x05}), "negative count"},
        Damage{"HugeArrayLength",
               replaced(fresh(), starsArray,
                        replaced(starsArray, {0x01, 0, 0, 0, 0x08}, appended(int32Max, {0x08}))),
               "end of data"},
        Damage{"NegativeArrayLength",
               replaced(fresh(), starsArray,
                        replaced(starsArray, {0x01, 0, 0, 0, 0x08}, {0xfe, 0xff, 0xff, 0xff, 0x08})),
               "negative count"},
        Damage{"UnknownRecordType",
               replaced(fresh(), appended(levelsArray, messageEnd), appended(levelsArray, {0x7f, 0x0b})),
               "unexpected record type 127"},
        Damage{"StringRecord",
               replaced(fresh(), appended(levelsArray, messageEnd),
                        appended(levelsArray, {0x06, 0x05, 0, 0, 0, 0x00, 0x0b})),
               "unexpected record type 6"},
        Damage{"TopLevelReference",
               replaced(fresh(), appended(levelsArray, messageEnd),
                        appended(levelsArray, appended(starsReference, messageEnd))),
               "unexpected record type 9"},
        Damage{"InlineArrayInMember",
               replaced(replaced(fresh(), levelsArray, {}), levelsReference, levelsArray),
               "unexpected record type in member value 15"},
        Damage{"StringMember", replaced(fresh(), {0x07, 0x00, 0x07, 0x00}, {0x01, 0x00, 0x07, 0x00}),
               "unsupported member type 1"},
        Damage{"Int64Member", replaced(fresh(), {0x08, 0x08, 0x01, 0x01}, {0x08, 0x09, 0x01, 0x01}),
               "unsupported primitive type 9"},
        Damage{"DuplicateMemberName", replaced(fresh(), text("\x05Stars"), text("\x06Levels")),
               "duplicate member name"},
        Damage{"DuplicateArrayId",
               replaced(fresh(), levelsArray, replaced(levelsArray, {0x0f, 0x04}, {0x0f, 0x03})),
               "duplicate object id 3"},
        Damage{"ArrayReusesClassId",
               replaced(fresh(), levelsArray, replaced(levelsArray, {0x0f, 0x04}, {0x0f, 0x01})),
               "duplicate object id 1"},
        Damage{"SecondClass", replaced(fresh(), messageEnd, appended(classRecord(5), messageEnd)),
               "more than one class"},
        Damage{"DanglingReference", replaced(fresh(), starsReference, {0x09, 0x09, 0, 0, 0}),
               "missing array 9"},
        Damage{"ReferenceToClass",
               replaced(replaced(fresh(), starsReference, {0x09, 0x01, 0, 0, 0}), starsArray, {}),
               "missing array 1"},
        Damage{"DanglingRoot", replaced(fresh(), header, replaced(header, {0x00, 0x01}, {0x00, 0x05})),
               "root id names no object"},
        Damage{"RootIsArray", replaced(fresh(), header, replaced(header, {0x00, 0x01}, {0x00, 0x03})),
               "root is not the class"},
        Damage{"SwappedArrayTypes",
               replaced(fresh(), appended(starsReference, appended({0, 0, 0, 0}, levelsReference)),
                        appended(levelsReference, appended({0, 0, 0, 0}, starsReference))),
               "array type differs"},
        Damage{"UnreferencedArray", replaced(fresh(), levelsReference, {0x0a}), "unreferenced array"},
        Damage{"NoClass", appended(header, messageEnd), "no class object"},
        Damage{"NullAfterObjects",
               replaced(fresh(), appended(levelsArray, messageEnd), appended(levelsArray, {0x0a, 0x0b})),
               "null object outside the root"},
        Damage{"ObjectAfterNullRoot", appended(header, appended({0x0a}, appended(starsArray, messageEnd))),
               "object after a null root"},
        Damage{"MissingMessageEnd", replaced(fresh(), appended(levelsArray, messageEnd), levelsArray),
               "no MessageEnd"},
        Damage{"TrailingByte", appended(fresh(), {0x00}), "trailing bytes"},
        Damage{"SecondMessageEnd", appended(fresh(), messageEnd), "trailing bytes"},
        Damage{"TrailingAfterNullRoot", appended(header, {0x0a, 0x0b, 0x0b}), "trailing bytes"}),
    [](const auto& info) { return info.param.label; });

} // namespace
} // namespace sky::nrbf::test
