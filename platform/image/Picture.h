#pragma once

#include "platform/core/DeferredDecode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sky {

/// A picture: 8-bit RGBA pixels, rows from the top.
struct Picture {
    using Pixels = std::vector<std::uint8_t>;

    std::string name;
    int width = 0;
    int height = 0;
    /// The pixels of a picture made or decoded at once; empty for one whose decoding waits.
    Pixels rgba;
    /// The pixels of a picture read from a file, decoded the first time pixels() is asked.
    std::shared_ptr<const DeferredDecode<Pixels>> deferred{};

    /// Its pixels, decoding them first when that waited; empty when that decoding failed (the
    /// failure is logged then).
    [[nodiscard]] const Pixels& pixels() const { return deferred ? deferred->get() : rgba; }
};

} // namespace sky
