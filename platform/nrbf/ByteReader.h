#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sky::nrbf {

/// Little-endian cursor over untrusted bytes. Every read is checked against the bytes left and
/// throws FormatError rather than running past the end.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] std::size_t remaining() const { return bytes_.size() - position_; }

    std::uint8_t readByte() {
        require(1);
        return bytes_[position_++];
    }
    std::int32_t readInt32() {
        require(4);
        const std::uint8_t* at = bytes_.data() + position_;
        position_ += 4;
        return static_cast<std::int32_t>(std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                         std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
    }
    /// Any non-zero byte is true: other writers are not bound to store exactly 1.
    bool readBoolean() { return readByte() != 0; }
    /// A string with its 7-bit encoded byte length in front.
    std::string readString();
    /// The same string, left where it lies in the bytes.
    std::string_view readStringView() {
        const std::span<const std::uint8_t> text = readBytes(readStringLength());
        return {reinterpret_cast<const char*>(text.data()), text.size()};
    }
    /// The next `count` bytes, left where they lie.
    std::span<const std::uint8_t> readBytes(std::size_t count) {
        require(count);
        const std::span<const std::uint8_t> bytes = bytes_.subspan(position_, count);
        position_ += count;
        return bytes;
    }

    /// A declared count of items, each taking at least bytesPerItem bytes, checked to be
    /// non-negative and to fit in the bytes left, so that callers may allocate for it.
    [[nodiscard]] std::size_t checkCount(std::int32_t declared, std::size_t bytesPerItem) const {
        if (declared < 0) negativeCount(declared);
        require(std::uint64_t(declared) * bytesPerItem);
        return static_cast<std::size_t>(declared);
    }

  private:
    void require(std::uint64_t count) const {
        if (count > remaining()) endOfData();
    }
    [[noreturn]] static void endOfData();
    [[noreturn]] static void negativeCount(std::int32_t declared);
    std::size_t readStringLength() {
        require(1);
        // The usual strings, class, library and member names, are shorter than 128 bytes: one
        // length byte.
        if (bytes_[position_] < 0x80u) return bytes_[position_++];
        return readLongStringLength();
    }
    std::size_t readLongStringLength();

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace sky::nrbf
