/*
 * Decodes string length prefixes and raises FormatError for data that ends early or declares bad
 * sizes.
 */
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

void ByteReader::endOfData() {
    throw FormatError("unexpected end of data");
}

void ByteReader::negativeCount(std::int32_t declared) {
    throw FormatError("negative count " + std::to_string(declared));
}

std::size_t ByteReader::readLongStringLength() {
    std::uint64_t length = 0;
    for (int i = 0; i < maxLengthBytes; ++i) {
        const std::uint8_t byte = readByte();
        // Each byte carries seven bits, lowest group first, and a set high bit announces another:
        // 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= std::uint64_t{byte & 0x7fu} << (7 * i);
        if ((byte & 0x80u) == 0) {
            // Five groups can hold 35 bits, so the sum is kept in 64 bits and checked here.
            if (length > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
                throw FormatError("string length out of range");
            return static_cast<std::size_t>(length);
        }
    }
    throw FormatError("string length prefix too long");
}

} // namespace sky::nrbf
