#pragma once

#include "platform/data/CompiledData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class ComponentRegistry;

/// The binary form of recorded scene data, read with no text parsing: the objects as the builder
/// recorded them (names, locations, transforms, component types, field names) and the fields'
/// values in a compact encoding of JSON values. Numbers are little-endian. Type and field names
/// are looked up again when the file is read, so a file whose names this build lacks is refused
/// rather than built wrongly.
class CompiledDataFormat {
  public:
    [[nodiscard]] static std::vector<std::uint8_t> encode(const CompiledDataStamp& stamp,
                                                          const std::vector<CompiledObject>& objects);
    /// What the file says it was made from, read from its start alone; nullopt when it is not
    /// compiled data of this format.
    [[nodiscard]] static std::optional<CompiledDataStamp> readStamp(std::string_view bytes);
    /// The objects of the file, or nullopt with the reason in `error`. Never throws: a damaged or
    /// truncated file is refused, however it is damaged.
    [[nodiscard]] static std::optional<CompiledData>
    decode(std::string_view bytes, const ComponentRegistry& registry, std::string& error);
};

} // namespace sky
