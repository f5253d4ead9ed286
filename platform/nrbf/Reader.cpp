/*
 * Decodes a stream into a general ClassObject, taking the member list from the class record itself
 * and holding only the class and library names to what the caller expects. run() reads the header
 * and lets readRecord hand each record to its handler until MessageEnd. An array member gets a
 * NullArray and, unless it is null, an entry in references_, while array records collect in
 * arrays_ by id. resolveRoot() joins the two at the end. All state belongs to one Reader, made by
 * read() for a single run.
 */
#include "platform/nrbf/Reader.h"

#include "platform/nrbf/StreamRecords.h"

#include <map>
#include <optional>
#include <set>

namespace sky::nrbf {

namespace {

using records::describe;
using records::minMemberBytes;

using ArrayValue = std::variant<std::vector<std::int32_t>, std::vector<bool>>;

/// A member whose value is an array record that may come later in the stream.
struct Reference {
    // Index into object_.members, where the array is to be put.
    std::size_t member;
    std::int32_t id;
    // The element type the class record declared, to be compared with the array record's own.
    PrimitiveType element;
};

PrimitiveType elementOf(const ArrayValue& array) {
    return std::holds_alternative<std::vector<std::int32_t>>(array) ? PrimitiveType::Int32
                                                                    : PrimitiveType::Boolean;
}

// Copies the vector instead of moving it, since several members may refer to the same array.
Value toValue(const ArrayValue& array) {
    return std::visit([](const auto& values) { return Value{values}; }, array);
}

/// One pass over the stream; the records are collected first and references resolved at the
/// end, since a reference may name an array written after it.
class Reader {
  public:
    // expected is held by reference, so it must outlive the run.
    Reader(std::span<const std::uint8_t> bytes, const Expected& expected) : in_(bytes), expected_(expected) {}

    ReadResult run() {
        try {
            rootId_ = records::readHeader(in_);
            while (records::readRecord(in_, *this)) {
            }
            if (in_.remaining() != 0) throw FormatError("trailing bytes after MessageEnd");
            if (nullRoot_) return {ReadStatus::NullRoot, {}, {}};
            // resolveRoot() can still throw, and the handler below turns that into a refusal as
            // well.
            return {ReadStatus::Ok, resolveRoot(), {}};
        } catch (const FormatError& error) {
            return {ReadStatus::Refused, {}, error.what()};
        }
    }

  private:
    // The handlers readRecord calls are private.
    template <class Reader> friend bool records::readRecord(ByteReader& in, Reader& reader);

    RecordType readRecordType() { return static_cast<RecordType>(in_.readByte()); }

    void readLibrary() {
        const std::int32_t id = in_.readInt32();
        // emplace reports false when the id is already there, which makes a repeated id an error
        // even if the name is the same.
        if (!libraries_.emplace(id, in_.readString()).second)
            throw FormatError(describe("duplicate library id", id));
    }

    void readNullRoot() {
        // objectIds_ holds class and array ids alike, so a non-empty set means that some object
        // came before this null.
        if (nullRoot_ || !objectIds_.empty()) throw FormatError("null object outside the root");
        nullRoot_ = true;
    }

    void claimObjectId(std::int32_t id) {
        if (nullRoot_) throw FormatError("object after a null root");
        if (!objectIds_.insert(id).second) throw FormatError(describe("duplicate object id", id));
    }

    void readClass() {
        const std::int32_t id = in_.readInt32();
        claimObjectId(id);
        if (classId_) throw FormatError("more than one class object");
        classId_ = id;
        object_.className = in_.readString();
        if (object_.className != expected_.className) throw FormatError("unexpected class");
        const std::vector<std::string> names = readMemberNames();
        const std::vector<MemberType> types = readMemberTypes(names.size());
        // The library id lies between the member types and the member values, so this call cannot
        // move.
        readClassLibrary();
        object_.members.reserve(names.size());
        // i is also the member's place in object_.members, which readValue() notes for
        // resolveRoot(). The members must therefore keep this order.
        for (std::size_t i = 0; i < names.size(); ++i)
            object_.members.push_back({names[i], readValue(types[i], i)});
    }

    std::vector<std::string> readMemberNames() {
        // A declared count of 1000 needs at least 2000 bytes left, so a short stream cannot cause
        // a large reservation.
        const std::size_t count = in_.checkCount(in_.readInt32(), minMemberBytes);
        std::vector<std::string> names;
        names.reserve(count);
        std::set<std::string> seen;
        for (std::size_t i = 0; i < count; ++i) {
            names.push_back(in_.readString());
            if (!seen.insert(names.back()).second) throw FormatError("duplicate member name");
        }
        return names;
    }

    std::vector<MemberType> readMemberTypes(std::size_t count) {
        std::vector<MemberType> types(count);
        // All binary types precede all primitive types in the stream, so each kind needs its own
        // loop.
        for (MemberType& type : types)
            type.binary = readBinaryType();
        for (MemberType& type : types)
            type.primitive = readPrimitiveType();
        return types;
    }

    BinaryType readBinaryType() {
        // The cast accepts any byte, even one that matches no enumerator, so the check below lets
        // through only the two kinds readValue() handles.
        const auto type = static_cast<BinaryType>(in_.readByte());
        if (type != BinaryType::Primitive && type != BinaryType::PrimitiveArray)
            throw FormatError(describe("unsupported member type", static_cast<int>(type)));
        return type;
    }

    PrimitiveType readPrimitiveType() {
        const auto type = static_cast<PrimitiveType>(in_.readByte());
        if (type != PrimitiveType::Int32 && type != PrimitiveType::Boolean)
            throw FormatError(describe("unsupported primitive type", static_cast<int>(type)));
        return type;
    }

    void readClassLibrary() {
        // Only libraries declared earlier in the stream are found here.
        const auto library = libraries_.find(in_.readInt32());
        if (library == libraries_.end()) throw FormatError("class names an undeclared library");
        if (library->second != expected_.libraryName) throw FormatError("unexpected library");
        object_.libraryName = library->second;
    }

    Value readValue(const MemberType& type, std::size_t member) {
        if (type.binary == BinaryType::Primitive) return readPrimitive(type.primitive);
        const RecordType record = readRecordType();
        // ObjectNull carries no further data, so it falls through to the NullArray below; a
        // reference has an id to read first.
        if (record == RecordType::MemberReference) {
            references_.push_back({member, in_.readInt32(), type.primitive});
        } else if (record != RecordType::ObjectNull) {
            throw FormatError(describe("unexpected record type in member value", static_cast<int>(record)));
        }
        // A referenced array replaces this once the whole stream is read.
        return NullArray{type.primitive};
    }

    Value readPrimitive(PrimitiveType type) {
        if (type == PrimitiveType::Int32) return in_.readInt32();
        return in_.readBoolean();
    }

    void readArray() {
        const std::int32_t id = in_.readInt32();
        claimObjectId(id);
        // The length comes before the element type but can be checked only once the type gives the
        // element size.
        const std::int32_t length = in_.readInt32();
        if (readPrimitiveType() == PrimitiveType::Int32)
            arrays_.emplace(id,
                            readElements<std::int32_t>(in_.checkCount(length, 4), &ByteReader::readInt32));
        else
            arrays_.emplace(id, readElements<bool>(in_.checkCount(length, 1), &ByteReader::readBoolean));
    }

    // read is the ByteReader method that decodes one element. count has already passed checkCount,
    // so the reservation is bounded by the bytes left.
    template <typename T, typename Read> std::vector<T> readElements(std::size_t count, Read read) {
        std::vector<T> values;
        values.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            values.push_back((in_.*read)());
        return values;
    }

    ClassObject resolveRoot() {
        // An empty classId_ must be caught before it is dereferenced below.
        if (!classId_) throw FormatError("no class object");
        if (rootId_ != *classId_)
            throw FormatError(objectIds_.contains(rootId_) ? "root is not the class object"
                                                           : "root id names no object");
        // A set, so that an array named by two members counts once.
        std::set<std::int32_t> used;
        for (const Reference& reference : references_) {
            const auto array = arrays_.find(reference.id);
            if (array == arrays_.end())
                throw FormatError(describe("member refers to missing array", reference.id));
            if (elementOf(array->second) != reference.element)
                throw FormatError("array type differs from member type");
            object_.members[reference.member].value = toValue(array->second);
            used.insert(reference.id);
        }
        // Every id in used is a key of arrays_, so equal sizes mean that no array is left over.
        if (used.size() != arrays_.size()) throw FormatError("unreferenced array");
        // object_ is a member, so without the move it would be copied. The reader cannot be used
        // again after this.
        return std::move(object_);
    }

    ByteReader in_;
    const Expected& expected_;
    std::int32_t rootId_ = 0;
    std::map<std::int32_t, std::string> libraries_;
    std::set<std::int32_t> objectIds_;
    // Empty until a class record is read, because any number, 0 included, may be a real id.
    std::optional<std::int32_t> classId_;
    bool nullRoot_ = false;
    ClassObject object_;
    std::vector<Reference> references_;
    std::map<std::int32_t, ArrayValue> arrays_;
};

} // namespace

ReadResult read(std::span<const std::uint8_t> bytes, const Expected& expected) {
    return Reader(bytes, expected).run();
}

} // namespace sky::nrbf
