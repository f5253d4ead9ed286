/*
 * Holds LayoutReader to the verdicts of the general reader on the same bytes. byLayoutReader and
 * byGeneralReader each turn a stream into an Outcome, and the tests compare the two with ==, so
 * status and values must both agree. The general reader accepts more than the layout does, so its
 * object first passes through inLayoutOrder, where a wrong member set or type becomes a refusal.
 * The streams come from the reference files, from objects passed to write, and from byte splices
 * that depend on the record order of the fresh file.
 */
#include "tests/platform/nrbf/LevelFiles.h"

#include "platform/nrbf/LayoutReader.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace sky::nrbf::test {
namespace {

// The position here is the index byLayoutReader passes to the reader's accessors: 0 for Stars, 1
// for highScore, 2 for Levels, 3 for the flag. If the order changes, those calls must follow, and
// so must levelData, whose order inLayoutOrder uses.
constexpr MemberLayout levelMembers[] = {
    {"Stars", {BinaryType::PrimitiveArray, PrimitiveType::Int32}},
    {"highScore", {BinaryType::Primitive, PrimitiveType::Int32}},
    {"Levels", {BinaryType::PrimitiveArray, PrimitiveType::Boolean}},
    {"IsGameStartedFirstTime", {BinaryType::Primitive, PrimitiveType::Boolean}},
};

const ClassLayout levelLayout{"LevelData", levelLibrary, levelMembers};

/// What a stream holds for the layout reader: its status and, when Ok, the values in layout order
/// as a general object holds them.
struct Outcome {
    // Refused by default, so a plain Outcome{} is the verdict on an object that does not fit the
    // layout.
    ReadStatus status = ReadStatus::Refused;
    // Stays empty unless status is Ok; otherwise == could tell two equal refusals apart.
    ClassObject object;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* os) {
    *os << (outcome.status == ReadStatus::Ok         ? "Ok"
            : outcome.status == ReadStatus::NullRoot ? "NullRoot"
                                                     : "Refused");
    if (outcome.status == ReadStatus::Ok) *os << " with " << outcome.object.members.size() << " members";
}

Outcome byLayoutReader(const Bytes& bytes) {
    LayoutReader reader(bytes, levelLayout);
    const ReadStatus status = reader.read();
    // Values are fetched only after Ok; the other statuses leave the object empty.
    if (status != ReadStatus::Ok) return {status, {}};
    return {status,
            levelData(reader.int32Array(0), reader.int32(1), reader.booleanArray(2), reader.boolean(3))};
}

/// The record's members, each of the layout's type, put in layout order; nullopt unless the
/// object has exactly these members with their arrays present.
std::optional<ClassObject> inLayoutOrder(const ClassObject& object) {
    // With the count fixed at four and four distinct names each found below, no extra or repeated
    // member can slip through.
    if (object.members.size() != std::size(levelMembers)) return std::nullopt;
    // A sample object: its names give the order and its value alternatives the types, while the
    // values themselves are ignored.
    const ClassObject expected = levelData({}, 0, {}, false);
    ClassObject ordered{object.className, object.libraryName, {}};
    for (const Member& wanted : expected.members) {
        const Member* found = object.find(wanted.name);
        // index() tells which alternative is held, so a NullArray or a bool vector under Stars
        // fails here although the name matches.
        if (!found || found->value.index() != wanted.value.index()) return std::nullopt;
        ordered.members.push_back(*found);
    }
    return ordered;
}

/// What the general reader makes of the stream, narrowed to what the layout reader must say.
Outcome byGeneralReader(const Bytes& bytes) {
    const ReadResult result = read(bytes, levelExpected());
    if (result.status != ReadStatus::Ok) return {result.status, {}};
    const std::optional<ClassObject> ordered = inLayoutOrder(result.object);
    // An Ok from the general reader can still end as Refused: the "member added" variant reads
    // well but has five members.
    return ordered ? Outcome{ReadStatus::Ok, *ordered} : Outcome{};
}

// Replaces the first match of `from` and throws when there is none, so a pattern that no longer
// fits cannot pass unnoticed. Later matches are left as they are.
Bytes spliced(Bytes bytes, const Bytes& from, const Bytes& to) {
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at == bytes.end()) throw std::logic_error("pattern not in the stream");
    // Kept as a number, because erase invalidates `at`.
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + std::ptrdiff_t(from.size()));
    bytes.insert(bytes.begin() + offset, to.begin(), to.end());
    return bytes;
}

Bytes joined(Bytes bytes, const Bytes& tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Builds a library record with an id below 256 and a one-byte length prefix. The name must
// therefore stay under 128 bytes; levelLibrary has 63.
Bytes library(std::uint8_t id, std::string_view name) {
    Bytes record{0x0c, id, 0, 0, 0, static_cast<std::uint8_t>(name.size())};
    return joined(record, Bytes(name.begin(), name.end()));
}

// 17 bytes: the record type, then four little-endian Int32 values, namely root id 1, header id -1
// and version 1, 0.
const Bytes header{0x00, 0x01, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x01, 0, 0, 0, 0, 0, 0, 0};
const Bytes messageEnd{0x0b};
const Bytes starsReference{0x09, 0x03, 0, 0, 0};
const Bytes levelsReference{0x09, 0x04, 0, 0, 0};

/// The fresh one-level file with `records` put right after its header.
Bytes withRecordsFirst(const Bytes& records) {
    Bytes bytes = loadLevelFile("fresh-1-level.dat");
    bytes.insert(bytes.begin() + std::ptrdiff_t(header.size()), records.begin(), records.end());
    return bytes;
}

/// The fresh file with its two arrays (the last records before MessageEnd) moved in front of the
/// class record.
Bytes arraysFirst() {
    Bytes fresh = loadLevelFile("fresh-1-level.dat");
    // Stars takes 1 + 4 + 4 + 1 + 4 = 14 bytes (record type, id, length, element type, one Int32);
    // Levels has the same first ten plus one Boolean, 11. The "- 1" below leaves MessageEnd in
    // place.
    const std::ptrdiff_t arrayBytes = 14 + 11;
    const auto arrays = fresh.end() - 1 - arrayBytes;
    // Copied out before the erase, which removes these bytes and invalidates the iterators.
    const Bytes moved(arrays, fresh.end() - 1);
    fresh.erase(arrays, fresh.end() - 1);
    fresh.insert(fresh.begin() + std::ptrdiff_t(header.size()), moved.begin(), moved.end());
    return fresh;
}

ClassObject withMembers(std::vector<Member> members) {
    return {"LevelData", levelLibrary, std::move(members)};
}

struct Variant {
    std::string name;
    Bytes bytes;
    // The status expected from both readers, the general one after narrowing.
    ReadStatus status;
};

/// Streams around the record: the other writers' freedoms (member order, record order, more
/// libraries) and what the layout must not take.
std::vector<Variant> variants() {
    const ClassObject five = levelData({3, 0, 0, 0, 0}, -7, {true, true, false, false, false}, true);
    // Indexes follow levelData: m[0] is Stars, m[1] highScore, m[2] Levels and m[3] the flag.
    const auto& m = five.members;
    Bytes fiveLibraries;
    // Ids 20 to 24 keep clear of 1 to 4, which the fresh file uses. One refused variant adds 22
    // again as a sixth record.
    for (std::uint8_t id = 20; id < 25; ++id)
        fiveLibraries = joined(fiveLibraries, library(id, "Other"));
    const Bytes fresh = loadLevelFile("fresh-1-level.dat");
    const Bytes ownLibrary = library(2, levelLibrary);
    using enum ReadStatus;
    // The swap goes through 0xee as a placeholder: turning the Stars reference straight into the
    // Levels one would leave two equal patterns, and the next splice would hit the one just
    // written. Splices at messageEnd rely on 0x0b not occurring earlier in the file. Records added
    // at the end go in front of MessageEnd, so that they are refused for what they are and not as
    // trailing bytes.
    return {
        {"members reordered", write(withMembers({m[1], m[3], m[2], m[0]})), Ok},
        {"empty arrays", write(levelData({}, 0, {}, false)), Ok},
        {"arrays before the class", arraysFirst(), Ok},
        {"another library first", withRecordsFirst(library(7, "Other")), Ok},
        {"the same library twice", withRecordsFirst(library(7, levelLibrary)), Ok},
        {"five more libraries", withRecordsFirst(fiveLibraries), Ok},
        {"null root", joined(header, {0x0a, 0x0b}), NullRoot},
        {"null root with a library", joined(header, joined(ownLibrary, {0x0a, 0x0b})), NullRoot},
        {"member added", write(withMembers({m[0], m[1], m[2], m[3], {"extra", 1}})), Refused},
        {"member missing", write(withMembers({m[0], m[1], m[2]})), Refused},
        {"member renamed", write(withMembers({{"stars", m[0].value}, m[1], m[2], m[3]})), Refused},
        {"Int32 as Boolean", write(withMembers({m[0], {"highScore", true}, m[2], m[3]})), Refused},
        {"Stars as Booleans", write(withMembers({{"Stars", std::vector<bool>{true}}, m[1], m[2], m[3]})),
         Refused},
        {"null Stars", write(withMembers({{"Stars", NullArray{PrimitiveType::Int32}}, m[1], m[2], m[3]})),
         Refused},
        {"a repeated id past the fifth library",
         withRecordsFirst(joined(fiveLibraries, library(22, "Again"))), Refused},
        {"trailing byte", joined(fresh, {0x00}), Refused},
        {"swapped array references",
         spliced(spliced(spliced(fresh, starsReference, {0xee}), levelsReference, starsReference), {0xee},
                 levelsReference),
         Refused},
        {"an array no member refers to",
         spliced(fresh, messageEnd, joined({0x0f, 0x05, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0x01}, messageEnd)),
         Refused},
        {"the class's library declared after it",
         spliced(spliced(fresh, ownLibrary, {}), messageEnd, joined(ownLibrary, messageEnd)), Refused},
    };
}

/// Every truncation of the reference files and every byte of them set to a few telling values.
std::vector<std::pair<std::string, Bytes>> damagedReferences() {
    std::vector<std::pair<std::string, Bytes>> streams;
    for (const LevelFile& file : levelFiles()) {
        const Bytes full = loadLevelFile(file.name);
        // Stops one short of the full size, as the whole file is valid; size 0 gives the empty
        // stream.
        for (std::size_t size = 0; size < full.size(); ++size)
            streams.emplace_back(file.name + " cut at " + std::to_string(size),
                                 Bytes(full.begin(), full.begin() + std::ptrdiff_t(size)));
        for (std::size_t at = 0; at < full.size(); ++at) {
            const std::uint8_t was = full[at];
            // The casts wrap at the ends of the byte range: 0xff + 1 becomes 0x00 and 0x00 - 1
            // becomes 0xff. With eight values per byte and one cut per length, a file of n bytes
            // yields 9n streams.
            for (const std::uint8_t value :
                 {std::uint8_t(0x00), std::uint8_t(0x01), std::uint8_t(0x7f), std::uint8_t(0x80),
                  std::uint8_t(0xff), std::uint8_t(was ^ 1), std::uint8_t(was + 1), std::uint8_t(was - 1)}) {
                Bytes changed = full;
                changed[at] = value;
                streams.emplace_back(
                    file.name + " byte " + std::to_string(at) + " = " + std::to_string(value), changed);
            }
        }
    }
    return streams;
}

TEST(LayoutReaderTest, ReadsTheReferenceFiles) {
    for (const LevelFile& file : levelFiles())
        EXPECT_EQ(byLayoutReader(loadLevelFile(file.name)), (Outcome{ReadStatus::Ok, file.object}))
            << file.name;
}

TEST(LayoutReaderTest, TakesWhatTheGeneralReaderTakesAsTheRecord) {
    for (const Variant& variant : variants()) {
        const Outcome outcome = byLayoutReader(variant.bytes);
        // Checked apart from the comparison below, which would also pass if both readers gave the
        // same wrong status.
        EXPECT_EQ(outcome.status, variant.status) << variant.name;
        EXPECT_EQ(outcome, byGeneralReader(variant.bytes)) << variant.name;
    }
}

TEST(LayoutReaderTest, AgreesWithTheGeneralReaderOnDamagedFiles) {
    int accepted = 0;
    for (const auto& [name, bytes] : damagedReferences()) {
        const Outcome expected = byGeneralReader(bytes);
        EXPECT_EQ(byLayoutReader(bytes), expected) << name;
        // Adds 1 for a stream the general reader takes as the record. If none were, the loop would
        // have compared no values at all.
        accepted += expected.status == ReadStatus::Ok;
    }
    // Some changes land in values (a star count, a flag) and must still read.
    EXPECT_GT(accepted, 0);
}

// The general reader takes a null array and keeps it as a NullArray, but the layout has no place
// for one, and reason() must give this exact text.
TEST(LayoutReaderTest, RefusalsSayWhy) {
    const Bytes noLevels = write(withMembers({{"Stars", std::vector<std::int32_t>{}},
                                              {"highScore", 0},
                                              {"Levels", NullArray{PrimitiveType::Boolean}},
                                              {"IsGameStartedFirstTime", false}}));
    LayoutReader reader(noLevels, levelLayout);
    EXPECT_EQ(reader.read(), ReadStatus::Refused);
    EXPECT_EQ(reader.reason(), "null array member");
}

} // namespace
} // namespace sky::nrbf::test
