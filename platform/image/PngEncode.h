#pragma once

#include "platform/image/Picture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sky {

/// The picture as PNG bytes (8-bit RGBA, rows from the top); nullopt when it has no pixels or
/// fewer bytes than its size needs.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodePng(const Picture& picture);

} // namespace sky
