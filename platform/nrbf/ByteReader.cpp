#include "platform/nrbf/ByteReader.h"

#include "platform/nrbf/FormatError.h"

#include <limits>

namespace sky::nrbf {

namespace {

// A 7-bit length of an Int32 takes at most five bytes.
constexpr int maxLengthBytes = 5;

} // namespace

std::string ByteReader::readString() {
    return std::string(readStringView());
}

std::string_view ByteReader::readStringView() {
    const std::span<const std::uint8_t> text = readBytes(readStringLength());
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

std::size_t ByteReader::checkCount(std::int32_t declared, std::size_t bytesPerItem) const {
    if (declared < 0) throw FormatError("negative count " + std::to_string(declared));
    require(std::uint64_t(declared) * bytesPerItem);
    return static_cast<std::size_t>(declared);
}

void ByteReader::endOfData() {
    throw FormatError("unexpected end of data");
}

std::size_t ByteReader::readStringLength() {
    require(1);
    // The usual strings, class, library and member names, are shorter than 128 bytes: one length byte.
    if (bytes_[position_] < 0x80u) return bytes_[position_++];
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
