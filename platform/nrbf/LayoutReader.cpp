/*
 * Decodes a stream against a class layout in one pass. read() takes the header, lets readRecord
 * hand each record to its handler until MessageEnd, and then has resolve() tie array members to
 * array records by id. Values land in slots_, indexed by the layout's member order rather than the
 * stream's, while arrays_ holds spans into the input. The typed getters decode from these two, so
 * they need an Ok read first and the input bytes still in place.
 */
#include "platform/nrbf/LayoutReader.h"

#include "platform/nrbf/StreamRecords.h"

#include <stdexcept>

namespace sky::nrbf {

namespace {

using records::describe;
using records::minMemberBytes;

// A Boolean, the only other type readArray() lets through, takes one byte.
std::size_t elementBytes(PrimitiveType element) {
    return element == PrimitiveType::Int32 ? 4 : 1;
}

// Assembling the value from single bytes makes it independent of the host's byte order and of how
// the array data is aligned.
std::int32_t int32At(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                     std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

} // namespace

bool LayoutReader::Libraries::insert(std::int32_t id, bool expected) {
    if (find(id)) return false;
    // The first four ids go in the array and a fifth goes to the map. count_ stops at four, so
    // find() scans only entries that were filled.
    if (count_ < inPlace)
        first_[count_++] = {id, expected};
    else
        more_.emplace(id, expected);
    return true;
}

const bool* LayoutReader::Libraries::find(std::int32_t id) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (first_[i].first == id) return &first_[i].second;
    const auto more = more_.find(id);
    return more == more_.end() ? nullptr : &more->second;
}

LayoutReader::LayoutReader(std::span<const std::uint8_t> bytes, const ClassLayout& layout)
    : in_(bytes), layout_(layout) {
    // slots_ and arrays_ have maxMembers entries, so this check must come before the loop that
    // indexes by member.
    if (layout.members.size() > maxMembers) throw std::length_error("class layout with too many members");
    for (std::size_t member = 0; member < layout.members.size(); ++member) {
        slots_[member] = {false, 0, 0};
        // The comparison adds 1 for an array member. The total caps how many array records
        // readArray() accepts.
        arrayMembers_ += layout.members[member].type.binary == BinaryType::PrimitiveArray;
    }
}

ReadStatus LayoutReader::read() {
    try {
        rootId_ = records::readHeader(in_);
        while (records::readRecord(in_, *this)) {
        }
        // This comes before the null root is reported, so trailing bytes refuse that stream too.
        if (in_.remaining() != 0) throw FormatError("trailing bytes after MessageEnd");
        if (nullRoot_) return ReadStatus::NullRoot;
        resolve();
        return ReadStatus::Ok;
    } catch (const FormatError& error) {
        // Some slots may be filled by now and others not, so the getters give nothing meaningful
        // after a refusal.
        reason_ = error.what();
        return ReadStatus::Refused;
    }
}

void LayoutReader::readLibrary() {
    const std::int32_t id = in_.readInt32();
    // A library with another name is only noted here; it leads to a refusal in readClassLibrary()
    // if the class names it.
    if (!libraries_.insert(id, in_.readStringView() == layout_.libraryName))
        throw FormatError(describe("duplicate library id", id));
}

void LayoutReader::readNullRoot() {
    // A null record counts as the root only if no object came before it. claimObjectId() refuses
    // objects that come after it.
    if (nullRoot_ || classSeen_ || arrayCount_ != 0) throw FormatError("null object outside the root");
    nullRoot_ = true;
}

// Classes and arrays share one set of ids, so both pass through here. The caller stores the id
// afterwards, in classId_ or arrays_.
void LayoutReader::claimObjectId(std::int32_t id) {
    if (nullRoot_) throw FormatError("object after a null root");
    if (isObjectId(id)) throw FormatError(describe("duplicate object id", id));
}

bool LayoutReader::isObjectId(std::int32_t id) const {
    // classId_ starts at 0, which a stream may also use as an id, so it counts only once a class
    // was seen.
    if (classSeen_ && classId_ == id) return true;
    for (std::size_t i = 0; i < arrayCount_; ++i)
        if (arrays_[i].id == id) return true;
    return false;
}

void LayoutReader::readClass() {
    const std::int32_t id = in_.readInt32();
    claimObjectId(id);
    if (classSeen_) throw FormatError("more than one class object");
    classSeen_ = true;
    classId_ = id;
    if (in_.readStringView() != layout_.className) throw FormatError("unexpected class");
    const std::size_t count = in_.checkCount(in_.readInt32(), minMemberBytes);
    // Equal counts keep the indexes below within maxMembers. As duplicates are refused too, each
    // layout member then appears exactly once.
    if (count != layout_.members.size()) throw FormatError("members differ from the class layout");
    const std::array<std::size_t, maxMembers> order = readMemberNames(count);
    readMemberTypes(order, count);
    readClassLibrary();
    // Values follow the stream's order. If the layout has A, B and the stream names B, A, order
    // starts 1, 0 and the first value goes to slot 1.
    for (std::size_t i = 0; i < count; ++i)
        readValue(order[i]);
}

/// For each member in stream order, its index in the layout.
std::array<std::size_t, LayoutReader::maxMembers> LayoutReader::readMemberNames(std::size_t count) {
    std::array<std::size_t, maxMembers> order{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view name = in_.readStringView();
        // Writers keep the declaration order, so the member in the same place is the likely one.
        std::size_t member = i;
        // When the guess misses, the scan starts over from 0 and leaves member at count if no name
        // matches.
        if (layout_.members[member].name != name)
            for (member = 0; member < count && layout_.members[member].name != name;)
                ++member;
        if (member == count) throw FormatError("member not in the class layout");
        if (slots_[member].seen) throw FormatError("duplicate member name");
        slots_[member].seen = true;
        order[i] = member;
    }
    return order;
}

void LayoutReader::readMemberTypes(const std::array<std::size_t, maxMembers>& order, std::size_t count) {
    // The stream holds the binary types of all members first and then their primitive types, so
    // one loop cannot check both.
    for (std::size_t i = 0; i < count; ++i)
        if (static_cast<BinaryType>(in_.readByte()) != layout_.members[order[i]].type.binary)
            throw FormatError("member type differs from the class layout");
    for (std::size_t i = 0; i < count; ++i)
        if (static_cast<PrimitiveType>(in_.readByte()) != layout_.members[order[i]].type.primitive)
            throw FormatError("member type differs from the class layout");
}

void LayoutReader::readClassLibrary() {
    // Ids are looked up at once, so the library record has to precede the class record in the
    // stream.
    const bool* expected = libraries_.find(in_.readInt32());
    if (!expected) throw FormatError("class names an undeclared library");
    if (!*expected) throw FormatError("unexpected library");
}

void LayoutReader::readValue(std::size_t member) {
    const MemberType type = layout_.members[member].type;
    Slot& slot = slots_[member];
    if (type.binary == BinaryType::Primitive) {
        // Both branches convert to an Int32, so a Boolean is kept as 0 or 1.
        slot.value = type.primitive == PrimitiveType::Int32 ? in_.readInt32() : in_.readBoolean();
        return;
    }
    const auto record = static_cast<RecordType>(in_.readByte());
    if (record == RecordType::ObjectNull) throw FormatError("null array member");
    if (record != RecordType::MemberReference)
        throw FormatError(describe("unexpected record type in member value", static_cast<int>(record)));
    // The array may come later in the stream; resolve() finds it.
    slot.value = in_.readInt32();
}

void LayoutReader::readArray() {
    const std::int32_t id = in_.readInt32();
    claimObjectId(id);
    const std::int32_t length = in_.readInt32();
    const auto element = static_cast<PrimitiveType>(in_.readByte());
    if (element != PrimitiveType::Int32 && element != PrimitiveType::Boolean)
        throw FormatError(describe("unsupported primitive type", static_cast<int>(element)));
    // The length can be checked only now that the element type gives a width. Passing the check
    // also means the product below cannot overflow, as it is no more than the bytes left.
    const std::size_t count = in_.checkCount(length, elementBytes(element));
    const std::span<const std::uint8_t> elements = in_.readBytes(count * elementBytes(element));
    // Each array must be some member's value, and the layout has only so many array members.
    if (arrayCount_ == arrayMembers_) throw FormatError("unreferenced array");
    // arrayMembers_ is at most maxMembers, so this index stays inside arrays_.
    arrays_[arrayCount_++] = {id, element, elements};
}

void LayoutReader::resolve() {
    if (!classSeen_) throw FormatError("no class object");
    // Both cases are refused; isObjectId() only picks the message.
    if (rootId_ != classId_)
        throw FormatError(isObjectId(rootId_) ? "root is not the class object" : "root id names no object");
    std::array<bool, maxMembers> used{};
    for (std::size_t member = 0; member < layout_.members.size(); ++member) {
        const MemberType type = layout_.members[member].type;
        if (type.binary != BinaryType::PrimitiveArray) continue;
        Slot& slot = slots_[member];
        std::size_t array = 0;
        while (array < arrayCount_ && arrays_[array].id != slot.value)
            ++array;
        if (array == arrayCount_) throw FormatError(describe("member refers to missing array", slot.value));
        if (arrays_[array].element != type.primitive)
            throw FormatError("array type differs from member type");
        // The getters go by this index, so the id in slot.value is not searched for again.
        slot.array = array;
        // A flag per array, not a count of references, because two members may name the same
        // array.
        used[array] = true;
    }
    for (std::size_t array = 0; array < arrayCount_; ++array)
        if (!used[array]) throw FormatError("unreferenced array");
}

const LayoutReader::Slot& LayoutReader::slotOf(std::size_t member, MemberType type) const {
    // The index is tested before it is used. Both halves of the type must match, so an Int32 array
    // cannot be read as a plain Int32.
    if (member >= layout_.members.size() || layout_.members[member].type != type)
        throw std::logic_error("member asked for as another type than its layout's");
    return slots_[member];
}

std::int32_t LayoutReader::int32(std::size_t member) const {
    return slotOf(member, {BinaryType::Primitive, PrimitiveType::Int32}).value;
}

bool LayoutReader::boolean(std::size_t member) const {
    return slotOf(member, {BinaryType::Primitive, PrimitiveType::Boolean}).value != 0;
}

std::vector<std::int32_t> LayoutReader::int32Array(std::size_t member) const {
    const Slot& slot = slotOf(member, {BinaryType::PrimitiveArray, PrimitiveType::Int32});
    const std::span<const std::uint8_t> elements = arrays_[slot.array].elements;
    // readArray() took four bytes per Int32, so the division is exact: 12 bytes give 3 values.
    std::vector<std::int32_t> values(elements.size() / 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = int32At(elements.data() + 4 * i);
    return values;
}

std::vector<bool> LayoutReader::booleanArray(std::size_t member) const {
    const Slot& slot = slotOf(member, {BinaryType::PrimitiveArray, PrimitiveType::Boolean});
    const std::span<const std::uint8_t> elements = arrays_[slot.array].elements;
    // Each byte converts as any non-zero byte is true.
    return {elements.begin(), elements.end()};
}

} // namespace sky::nrbf
