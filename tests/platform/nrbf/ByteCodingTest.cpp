/*
 * Round-trips strings through ByteWriter and ByteReader to pin down the length prefix, then feeds
 * ByteReader hand-made bytes for Int32 values, bad string lengths and count checks. The
 * parameterised cases sit at the points where the prefix grows by a byte. Refused input is
 * expected to surface as a FormatError exception.
 */
#include "platform/nrbf/ByteReader.h"
#include "platform/nrbf/ByteWriter.h"
#include "platform/nrbf/FormatError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Prefix {
    std::size_t length;
    // The expected prefix alone, without the characters. For 128 it is 0x80, 0x01: the low seven
    // bits are 0 with the continue bit set, and the next byte carries 1 << 7.
    Bytes bytes;
};

void PrintTo(const Prefix& prefix, std::ostream* os) {
    *os << "length " << prefix.length;
}

class StringPrefixTest : public ::testing::TestWithParam<Prefix> {};

TEST_P(StringPrefixTest, EncodesSevenBitsPerByteLowFirst) {
    ByteWriter out;
    out.writeString(std::string(GetParam().length, 'x'));
    const Bytes& written = out.bytes();
    // ASSERT, because the iterator range below needs at least this many written bytes.
    ASSERT_EQ(written.size(), GetParam().bytes.size() + GetParam().length);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + std::ptrdiff_t(GetParam().bytes.size())),
              GetParam().bytes);

    ByteReader in(written);
    EXPECT_EQ(in.readString().size(), GetParam().length);
    EXPECT_EQ(in.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, StringPrefixTest,
                         ::testing::Values(Prefix{0, {0x00}}, Prefix{63, {0x3f}}, Prefix{127, {0x7f}},
                                           Prefix{128, {0x80, 0x01}}, Prefix{16383, {0xff, 0x7f}},
                                           Prefix{16384, {0x80, 0x80, 0x01}},
                                           Prefix{2097152, {0x80, 0x80, 0x80, 0x01}}));

TEST(ByteReaderTest, DecodesInt32LittleEndian) {
    const Bytes bytes{0x78, 0x56, 0x34, 0x12, 0xfe, 0xff, 0xff, 0xff};
    ByteReader in(bytes);
    EXPECT_EQ(in.readInt32(), 0x12345678);
    EXPECT_EQ(in.readInt32(), -2);
}

TEST(ByteReaderTest, RefusesBadStringLengths) {
    const std::vector<Bytes> cases{
        {0x05, 'a', 'b'},                     // longer than the bytes left
        {0xff, 0xff, 0xff, 0xff, 0x07},       // 2^31 - 1, nothing behind it
        {0xff, 0xff, 0xff, 0xff, 0x08},       // beyond Int32
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, // six-byte prefix
        {0x80},                               // prefix cut short
    };
    for (const Bytes& bytes : cases) {
        ByteReader in(bytes);
        EXPECT_THROW(in.readString(), FormatError) << testing::PrintToString(bytes);
    }
}

TEST(ByteReaderTest, ChecksCountsAgainstBytesLeft) {
    const Bytes bytes(8);
    const ByteReader in(bytes);
    EXPECT_EQ(in.checkCount(2, 4), 2u);
    // Three items of four bytes need 12 and only 8 are left; the call above passes because 2 * 4
    // is exactly 8.
    EXPECT_THROW((void)in.checkCount(3, 4), FormatError);
    EXPECT_THROW((void)in.checkCount(-1, 1), FormatError);
    // 2147483647 * 4 does not fit in 32 bits, so a product taken in that width would be wrong
    // here.
    EXPECT_THROW((void)in.checkCount(std::numeric_limits<std::int32_t>::max(), 4), FormatError);
}

} // namespace
} // namespace sky::nrbf
