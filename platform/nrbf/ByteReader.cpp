#include "platform/nrbf/ByteReader.h"

#include "platform/nrbf/FormatError.h"

#include <limits>

namespace sky::nrbf {

namespace {

// A 7-bit length of an Int32 takes at most five bytes.
constexpr int maxLengthBytes = 5;

} // namespace

std::uint8_t ByteReader::readByte() {
    require(1);
    return bytes_[position_++];
}

std::int32_t ByteReader::readInt32() {
    require(4);
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t{bytes_[position_++]} << (8 * i);
    return static_cast<std::int32_t>(value);
}

bool ByteReader::readBoolean() {
    return readByte() != 0;
}

std::string ByteReader::readString() {
    const std::size_t length = readStringLength();
    require(length);
    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
    std::string text(first, first + static_cast<std::ptrdiff_t>(length));
    position_ += length;
    return text;
}

std::size_t ByteReader::checkCount(std::int32_t declared, std::size_t bytesPerItem) const {
    if (declared < 0) throw FormatError("negative count " + std::to_string(declared));
    require(std::uint64_t(declared) * bytesPerItem);
    return static_cast<std::size_t>(declared);
}

void ByteReader::require(std::uint64_t count) const {
    if (count > remaining()) throw FormatError("unexpected end of data");
}

std::size_t ByteReader::readStringLength() {
    std::uint64_t length = 0;
    for (int i = 0; i < maxLengthBytes; ++i) {
        const std::uint8_t byte = readByte();
        length |= std::uint64_t{byte & 0x7fu} << (7 * i);
        if ((byte & 0x80u) == 0) {
            if (length > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
                throw FormatError("string length out of range");
            return static_cast<std::size_t>(length);
        }
    }
    throw FormatError("string length prefix too long");
}

} // namespace sky::nrbf
