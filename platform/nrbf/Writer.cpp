/*
 * Serialises one root object into a binary stream held in a byte vector. A call with a ClassObject
 * builds a layout and views from it, then takes the same path as a call that brings both. That
 * path checks the values against the layout, adds up the stream's size and writes the records
 * front to back, with no return to patch an earlier one. The member values are visited twice, for
 * the class record and for the arrays behind it, and the two visits must agree on the array ids.
 */
#include "platform/nrbf/Writer.h"

#include "platform/nrbf/ByteWriter.h"

#include <stdexcept>
#include <string>

namespace sky::nrbf {

namespace {

// Ids as the standard serialiser hands them out: the root object first, then the library it
// meets while writing the root, then the arrays queued behind the root in member order.
constexpr std::int32_t rootId = 1;
constexpr std::int32_t libraryId = 2;
constexpr std::int32_t firstArrayId = 3;

// The stream carries no remoting headers.
constexpr std::int32_t noHeaders = -1;
constexpr std::int32_t majorVersion = 1;
constexpr std::int32_t minorVersion = 0;

// Sizes of the fixed parts of the records, for reserving the output once.
constexpr std::size_t headerBytes = 17;      // type, root id, header id, two version numbers
constexpr std::size_t recordWithIdBytes = 5; // type and object or library id
constexpr std::size_t referenceBytes = 5;    // MemberReference: type and array id
constexpr std::size_t arrayHeaderBytes = 10; // type, array id, length, element type
constexpr std::size_t nullBytes = 1;         // ObjectNull
constexpr std::size_t int32Bytes = 4;
constexpr std::size_t messageEndBytes = 1;

using BoolArray = std::reference_wrapper<const std::vector<bool>>;

// A null array carries its element type, so it yields the same type as a filled array of that
// element and fits the same member.
struct TypeOf {
    MemberType operator()(std::int32_t) const { return {BinaryType::Primitive, PrimitiveType::Int32}; }
    MemberType operator()(bool) const { return {BinaryType::Primitive, PrimitiveType::Boolean}; }
    MemberType operator()(std::span<const std::int32_t>) const {
        return {BinaryType::PrimitiveArray, PrimitiveType::Int32};
    }
    MemberType operator()(BoolArray) const { return {BinaryType::PrimitiveArray, PrimitiveType::Boolean}; }
    MemberType operator()(const NullArray& null) const { return {BinaryType::PrimitiveArray, null.element}; }
};

MemberType typeOf(const ValueView& value) {
    return std::visit(TypeOf{}, value);
}

/// What a member adds to the stream: its value in the class record and its array record.
struct BytesOf {
    std::size_t operator()(std::int32_t) const { return int32Bytes; }
    std::size_t operator()(bool) const { return 1; }
    // An array is counted in both places at once: three values take 5 bytes of reference, 10 of
    // header and 12 of data, 27 in all, and an empty one still takes 15.
    std::size_t operator()(std::span<const std::int32_t> values) const {
        return referenceBytes + arrayHeaderBytes + int32Bytes * values.size();
    }
    std::size_t operator()(BoolArray values) const {
        return referenceBytes + arrayHeaderBytes + values.get().size();
    }
    std::size_t operator()(const NullArray&) const { return nullBytes; }
};

// Counts a length prefix of seven bits per byte plus the text: 127 bytes of text need a one-byte
// prefix, 128 need two and 16384 need three.
std::size_t stringBytes(std::string_view text) {
    std::size_t prefix = 1;
    for (std::size_t length = text.size(); length >= 0x80u; length >>= 7)
        ++prefix;
    return prefix + text.size();
}

std::size_t streamBytes(const ClassLayout& layout, std::span<const ValueView> values) {
    // The two bare Int32s are the member count and the library id that closes the class info.
    std::size_t bytes = headerBytes + recordWithIdBytes + stringBytes(layout.libraryName) +
                        recordWithIdBytes + stringBytes(layout.className) + int32Bytes + int32Bytes +
                        messageEndBytes;
    for (const MemberLayout& member : layout.members)
        bytes += stringBytes(member.name) + 2;
    for (const ValueView& value : values)
        bytes += std::visit(BytesOf{}, value);
    return bytes;
}

// Runs before anything is sized or written. The count is compared first, since the loop indexes
// the layout's members by the position of the value.
void checkValues(const ClassLayout& layout, std::span<const ValueView> values) {
    if (values.size() != layout.members.size())
        throw std::invalid_argument("one value per member of the class layout");
    for (std::size_t i = 0; i < values.size(); ++i)
        if (typeOf(values[i]) != layout.members[i].type)
            throw std::invalid_argument("the value of " + std::string(layout.members[i].name) +
                                        " is not of the member's type");
}

void writeRecordType(ByteWriter& out, RecordType type) {
    out.writeByte(static_cast<std::uint8_t>(type));
}

void writeHeader(ByteWriter& out) {
    writeRecordType(out, RecordType::SerializedStreamHeader);
    out.writeInt32(rootId);
    out.writeInt32(noHeaders);
    out.writeInt32(majorVersion);
    out.writeInt32(minorVersion);
}

void writeLibrary(ByteWriter& out, std::string_view name) {
    writeRecordType(out, RecordType::BinaryLibrary);
    out.writeInt32(libraryId);
    out.writeString(name);
}

void writeClassInfo(ByteWriter& out, const ClassLayout& layout) {
    writeRecordType(out, RecordType::ClassWithMembersAndTypes);
    out.writeInt32(rootId);
    out.writeString(layout.className);
    out.writeCount(layout.members.size());
    for (const MemberLayout& member : layout.members)
        out.writeString(member.name);
    for (const MemberLayout& member : layout.members)
        out.writeByte(static_cast<std::uint8_t>(member.type.binary));
    // Names, binary types and primitive types go out as three separate runs, not member by member.
    // This byte needs no condition: checkValues() lets through just Primitive and PrimitiveArray,
    // and both carry one.
    for (const MemberLayout& member : layout.members)
        out.writeByte(static_cast<std::uint8_t>(member.type.primitive));
    out.writeInt32(libraryId);
}

// One is built for each value, so the next id is held by reference to carry over from one member
// to the next.
struct ValueWriter {
    ByteWriter& out;
    std::int32_t& nextArrayId;

    void operator()(std::int32_t value) const { out.writeInt32(value); }
    void operator()(bool value) const { out.writeBoolean(value); }
    void operator()(std::span<const std::int32_t>) const { writeReference(); }
    void operator()(BoolArray) const { writeReference(); }
    // A null takes no id: for an Int32 array, a null and a Boolean array, the references are 3 and
    // 4.
    void operator()(const NullArray&) const { writeRecordType(out, RecordType::ObjectNull); }

    void writeReference() const {
        writeRecordType(out, RecordType::MemberReference);
        out.writeInt32(nextArrayId++);
    }
};

// Must use up ids for just those alternatives that ValueWriter gives a reference. The empty
// overloads are there because std::visit needs a call for each alternative.
struct ArrayWriter {
    ByteWriter& out;
    std::int32_t& nextArrayId;

    void operator()(std::int32_t) const {}
    void operator()(bool) const {}
    void operator()(const NullArray&) const {}

    void operator()(std::span<const std::int32_t> values) const {
        writeArrayHeader(values.size(), PrimitiveType::Int32);
        for (const std::int32_t value : values)
            out.writeInt32(value);
    }
    void operator()(BoolArray values) const {
        writeArrayHeader(values.get().size(), PrimitiveType::Boolean);
        for (const bool value : values.get())
            out.writeBoolean(value);
    }

    // An empty array still gets its header and id, with length 0, as its reference has already
    // been written.
    void writeArrayHeader(std::size_t length, PrimitiveType element) const {
        writeRecordType(out, RecordType::ArraySinglePrimitive);
        out.writeInt32(nextArrayId++);
        out.writeCount(length);
        out.writeByte(static_cast<std::uint8_t>(element));
    }
};

struct ViewOf {
    ValueView operator()(std::int32_t value) const { return value; }
    ValueView operator()(bool value) const { return value; }
    ValueView operator()(const std::vector<std::int32_t>& values) const {
        return std::span<const std::int32_t>(values);
    }
    // A std::vector<bool> need not store its elements as an array of bool, so no span can view it
    // and the vector itself is referred to.
    ValueView operator()(const std::vector<bool>& values) const { return std::cref(values); }
    ValueView operator()(const NullArray& null) const { return null; }
};

} // namespace

std::vector<std::uint8_t> write(const ClassLayout& layout, std::span<const ValueView> values) {
    checkValues(layout, values);
    ByteWriter out(streamBytes(layout, values));
    writeHeader(out);
    writeLibrary(out, layout.libraryName);
    writeClassInfo(out, layout);
    // Both passes hand out array ids in member order, so each reference names its array.
    std::int32_t referenceId = firstArrayId;
    for (const ValueView& value : values)
        std::visit(ValueWriter{out, referenceId}, value);
    std::int32_t arrayId = firstArrayId;
    for (const ValueView& value : values)
        std::visit(ArrayWriter{out, arrayId}, value);
    writeRecordType(out, RecordType::MessageEnd);
    return out.take();
}

std::vector<std::uint8_t> write(const ClassObject& object) {
    std::vector<MemberLayout> members;
    std::vector<ValueView> values;
    members.reserve(object.members.size());
    values.reserve(object.members.size());
    for (const Member& member : object.members) {
        values.push_back(std::visit(ViewOf{}, member.value));
        // The type is taken from the view just stored, so the layout built here agrees with the
        // values in checkValues().
        members.push_back({member.name, typeOf(values.back())});
    }
    return write(ClassLayout{object.className, object.libraryName, members}, values);
}

} // namespace sky::nrbf
