#pragma once

#include <cstdint>
#include <vector>

namespace sky::fixtures {

/// Picture files made by the tests.
struct PictureBytes {
    /// A PNG of one colour (RGBA).
    static std::vector<std::uint8_t> png(int width, int height, std::uint32_t rgba = 0x3366ccff);
    /// A JPEG of one colour (RGB, from the top three bytes of rgba).
    static std::vector<std::uint8_t> jpeg(int width, int height, std::uint32_t rgba = 0x3366ccff);
    /// A small, valid PNG whose header claims the given size: a decoder that believes the
    /// header before checking it asks for width x height x 4 bytes.
    static std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height);
};

} // namespace sky::fixtures
