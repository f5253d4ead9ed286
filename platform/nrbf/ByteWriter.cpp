#include "platform/nrbf/ByteWriter.h"

#include <limits>
#include <stdexcept>

namespace sky::nrbf {

namespace {

std::uint32_t checkedLength(std::size_t count) {
    if (count > std::size_t(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("size does not fit in an Int32");
    return static_cast<std::uint32_t>(count);
}

} // namespace

void ByteWriter::writeInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        writeByte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::writeString(std::string_view text) {
    std::uint32_t length = checkedLength(text.size());
    while (length >= 0x80u) {
        writeByte(static_cast<std::uint8_t>(length | 0x80u));
        length >>= 7;
    }
    writeByte(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::writeCount(std::size_t count) {
    writeInt32(static_cast<std::int32_t>(checkedLength(count)));
}

} // namespace sky::nrbf
