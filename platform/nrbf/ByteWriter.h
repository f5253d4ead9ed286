#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sky::nrbf {

/// Appends little-endian values to a growing byte buffer.
class ByteWriter {
  public:
    void writeByte(std::uint8_t value) { bytes_.push_back(value); }
    void writeInt32(std::int32_t value);
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }
    /// A string with its 7-bit encoded byte length in front.
    void writeString(std::string_view text);
    /// A size stored as an Int32; throws std::length_error when it does not fit.
    void writeCount(std::size_t count);

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace sky::nrbf
