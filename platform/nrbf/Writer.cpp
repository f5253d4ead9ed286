#include "platform/nrbf/Writer.h"

#include "platform/nrbf/ByteWriter.h"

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

struct TypeOf {
    MemberType operator()(std::int32_t) const { return {BinaryType::Primitive, PrimitiveType::Int32}; }
    MemberType operator()(bool) const { return {BinaryType::Primitive, PrimitiveType::Boolean}; }
    MemberType operator()(const std::vector<std::int32_t>&) const {
        return {BinaryType::PrimitiveArray, PrimitiveType::Int32};
    }
    MemberType operator()(const std::vector<bool>&) const {
        return {BinaryType::PrimitiveArray, PrimitiveType::Boolean};
    }
    MemberType operator()(const NullArray& null) const { return {BinaryType::PrimitiveArray, null.element}; }
};

MemberType typeOf(const Value& value) {
    return std::visit(TypeOf{}, value);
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

void writeLibrary(ByteWriter& out, const std::string& name) {
    writeRecordType(out, RecordType::BinaryLibrary);
    out.writeInt32(libraryId);
    out.writeString(name);
}

void writeClassInfo(ByteWriter& out, const ClassObject& object) {
    writeRecordType(out, RecordType::ClassWithMembersAndTypes);
    out.writeInt32(rootId);
    out.writeString(object.className);
    out.writeCount(object.members.size());
    for (const Member& member : object.members)
        out.writeString(member.name);
    for (const Member& member : object.members)
        out.writeByte(static_cast<std::uint8_t>(typeOf(member.value).binary));
    for (const Member& member : object.members)
        out.writeByte(static_cast<std::uint8_t>(typeOf(member.value).primitive));
    out.writeInt32(libraryId);
}

struct ValueWriter {
    ByteWriter& out;
    std::int32_t& nextArrayId;

    void operator()(std::int32_t value) const { out.writeInt32(value); }
    void operator()(bool value) const { out.writeBoolean(value); }
    void operator()(const std::vector<std::int32_t>&) const { writeReference(); }
    void operator()(const std::vector<bool>&) const { writeReference(); }
    void operator()(const NullArray&) const { writeRecordType(out, RecordType::ObjectNull); }

    void writeReference() const {
        writeRecordType(out, RecordType::MemberReference);
        out.writeInt32(nextArrayId++);
    }
};

struct ArrayWriter {
    ByteWriter& out;
    std::int32_t& nextArrayId;

    void operator()(std::int32_t) const {}
    void operator()(bool) const {}
    void operator()(const NullArray&) const {}

    void operator()(const std::vector<std::int32_t>& values) const {
        writeArrayHeader(values.size(), PrimitiveType::Int32);
        for (const std::int32_t value : values)
            out.writeInt32(value);
    }
    void operator()(const std::vector<bool>& values) const {
        writeArrayHeader(values.size(), PrimitiveType::Boolean);
        for (const bool value : values)
            out.writeBoolean(value);
    }

    void writeArrayHeader(std::size_t length, PrimitiveType element) const {
        writeRecordType(out, RecordType::ArraySinglePrimitive);
        out.writeInt32(nextArrayId++);
        out.writeCount(length);
        out.writeByte(static_cast<std::uint8_t>(element));
    }
};

} // namespace

std::vector<std::uint8_t> write(const ClassObject& object) {
    ByteWriter out;
    writeHeader(out);
    writeLibrary(out, object.libraryName);
    writeClassInfo(out, object);
    // Both passes hand out array ids in member order, so each reference names its array.
    std::int32_t referenceId = firstArrayId;
    for (const Member& member : object.members)
        std::visit(ValueWriter{out, referenceId}, member.value);
    std::int32_t arrayId = firstArrayId;
    for (const Member& member : object.members)
        std::visit(ArrayWriter{out, arrayId}, member.value);
    writeRecordType(out, RecordType::MessageEnd);
    return out.bytes();
}

} // namespace sky::nrbf
