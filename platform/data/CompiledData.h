#pragma once

#include "platform/data/CompiledObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sky {

/// What a compiled data file was made from: the JSON file as it stood then, and the component
/// types of the build that made it.
struct CompiledDataStamp {
    std::uint64_t registry = 0;
    std::uint64_t jsonBytes = 0;
    std::int64_t jsonModified = 0;

    friend bool operator==(const CompiledDataStamp&, const CompiledDataStamp&) = default;
};

/// The recorded objects of a scene or a template, with the field values they point at.
struct CompiledData {
    CompiledDataStamp stamp;
    std::vector<CompiledObject> objects;
    /// Owns the values that the objects' fields point at.
    std::shared_ptr<const void> values;
};

} // namespace sky
