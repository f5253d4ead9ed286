#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

/// A decoded picture: 8-bit RGBA pixels, rows from the top.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace sky
