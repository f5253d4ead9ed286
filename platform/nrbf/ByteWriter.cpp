/*
 * Encodes length-prefixed strings and checked sizes, and manages the buffer behind them. The
 * buffer is kept larger than what is written, so both ways of getting the result cut it to size_.
 */
#include "platform/nrbf/ByteWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace sky::nrbf {

namespace {

std::uint32_t checkedLength(std::size_t count) {
    if (count > std::size_t(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("size does not fit in an Int32");
    return static_cast<std::uint32_t>(count);
}

} // namespace

void ByteWriter::writeString(std::string_view text) {
    std::uint32_t length = checkedLength(text.size());
    // Seven bits go out per byte, lowest first, with the top bit set while more follow: length 300
    // becomes AC 02.
    while (length >= 0x80u) {
        writeByte(static_cast<std::uint8_t>(length | 0x80u));
        length >>= 7;
    }
    writeByte(static_cast<std::uint8_t>(length));
    if (!text.empty()) std::memcpy(claim(text.size()), text.data(), text.size());
}

void ByteWriter::writeCount(std::size_t count) {
    writeInt32(static_cast<std::int32_t>(checkedLength(count)));
}

std::vector<std::uint8_t> ByteWriter::bytes() const {
    return {bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(size_)};
}

std::vector<std::uint8_t> ByteWriter::take() {
    bytes_.resize(size_);
    size_ = 0;
    return std::move(bytes_);
}

void ByteWriter::grow(std::size_t count) {
    // The sum covers an empty buffer, whose double is still zero.
    bytes_.resize(std::max(size_ + count, 2 * bytes_.size()));
}

} // namespace sky::nrbf
