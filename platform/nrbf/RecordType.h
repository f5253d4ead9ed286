#pragma once

#include <cstdint>

namespace sky::nrbf {

/// The record kinds this module reads or writes; their values are the tags on the wire.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

/// How a member's value is stored: inline (Primitive) or as a reference to an array record.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Int32 = 8,
};

/// A member's type information as the class record declares it.
struct MemberType {
    BinaryType binary;
    PrimitiveType primitive;

    bool operator==(const MemberType&) const = default;
};

} // namespace sky::nrbf
