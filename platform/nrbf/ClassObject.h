#pragma once

#include "platform/nrbf/RecordType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sky::nrbf {

/// An array member holding no array. It keeps the element type because the class record
/// declares the member's type whether or not a value is present.
struct NullArray {
    PrimitiveType element;

    bool operator==(const NullArray&) const = default;
};

using Value = std::variant<std::int32_t, bool, std::vector<std::int32_t>, std::vector<bool>, NullArray>;

struct Member {
    std::string name;
    Value value;

    bool operator==(const Member&) const = default;
};

/// One serialised class instance: its class, the library defining it, and its members in
/// declaration order (the order they take in the stream).
struct ClassObject {
    std::string className;
    std::string libraryName;
    std::vector<Member> members;

    /// The member with this name, or nullptr.
    [[nodiscard]] const Member* find(std::string_view name) const;

    bool operator==(const ClassObject&) const = default;
};

} // namespace sky::nrbf
