#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sky::nrbf {

/// Appends little-endian values to a growing byte buffer.
class ByteWriter {
  public:
    ByteWriter() = default;
    /// Room for `capacity` bytes from the start, so that a writer that knows its size up front
    /// allocates once.
    explicit ByteWriter(std::size_t capacity) : bytes_(capacity) {}

    void writeByte(std::uint8_t value) { *claim(1) = value; }
    void writeInt32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        std::uint8_t* out = claim(4);
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }
    /// A string with its 7-bit encoded byte length in front.
    void writeString(std::string_view text);
    /// A size stored as an Int32; throws std::length_error when it does not fit.
    void writeCount(std::size_t count);

    /// The bytes written so far.
    [[nodiscard]] std::vector<std::uint8_t> bytes() const;
    /// The bytes written, handed over without a copy; the writer holds nothing afterwards.
    [[nodiscard]] std::vector<std::uint8_t> take();

  private:
    /// Where the next `count` bytes go, growing the buffer when they do not fit.
    std::uint8_t* claim(std::size_t count) {
        if (bytes_.size() - size_ < count) grow(count);
        std::uint8_t* at = bytes_.data() + size_;
        size_ += count;
        return at;
    }
    void grow(std::size_t count);

    // Sized ahead of what is written; only the first size_ bytes are the stream.
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
};

} // namespace sky::nrbf
