#pragma once

#include "platform/nrbf/ByteReader.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/RecordType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sky::nrbf {

/// What both readers of a stream share: its header and the records a stored object may be
/// made of. Each reader decides what a record means to it.
namespace records {

inline constexpr std::int32_t majorVersion = 1;
inline constexpr std::int32_t minorVersion = 0;

// Least bytes a member takes in a class record: a one-byte name length and a type byte.
inline constexpr std::size_t minMemberBytes = 2;

inline std::string describe(std::string_view what, int value) {
    return std::string(what) + " " + std::to_string(value);
}

/// Reads the stream header and gives the root object's id.
inline std::int32_t readHeader(ByteReader& in) {
    if (static_cast<RecordType>(in.readByte()) != RecordType::SerializedStreamHeader)
        throw FormatError("no stream header");
    const std::int32_t rootId = in.readInt32();
    in.readInt32(); // header id: remoting headers play no part in a stored object
    const std::int32_t major = in.readInt32();
    const std::int32_t minor = in.readInt32();
    if (major != majorVersion || minor != minorVersion) throw FormatError("unsupported format version");
    return rootId;
}

/// Reads one record and hands it to the reader; false once MessageEnd is read.
template <class Reader> bool readRecord(ByteReader& in, Reader& reader) {
    if (in.remaining() == 0) throw FormatError("no MessageEnd record");
    const auto type = static_cast<RecordType>(in.readByte());
    switch (type) {
    case RecordType::BinaryLibrary:
        reader.readLibrary();
        return true;
    case RecordType::ClassWithMembersAndTypes:
        reader.readClass();
        return true;
    case RecordType::ArraySinglePrimitive:
        reader.readArray();
        return true;
    case RecordType::ObjectNull:
        reader.readNullRoot();
        return true;
    case RecordType::MessageEnd:
        return false;
    default:
        throw FormatError(describe("unexpected record type", static_cast<int>(type)));
    }
}

} // namespace records

} // namespace sky::nrbf
