#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace sky::nrbf {

/// Little-endian cursor over untrusted bytes. Every read is checked against the bytes left and
/// throws FormatError rather than running past the end.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] std::size_t remaining() const { return bytes_.size() - position_; }

    std::uint8_t readByte();
    std::int32_t readInt32();
    /// Any non-zero byte is true: other writers are not bound to store exactly 1.
    bool readBoolean();
    /// A string with its 7-bit encoded byte length in front.
    std::string readString();

    /// A declared count of items, each taking at least bytesPerItem bytes, checked to be
    /// non-negative and to fit in the bytes left, so that callers may allocate for it.
    [[nodiscard]] std::size_t checkCount(std::int32_t declared, std::size_t bytesPerItem) const;

  private:
    void require(std::uint64_t count) const;
    std::size_t readStringLength();

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace sky::nrbf
