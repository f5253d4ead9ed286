#pragma once

#include "platform/nrbf/ClassLayout.h"
#include "platform/nrbf/ClassObject.h"

#include <cstdint>
#include <functional>
#include <span>
#include <variant>
#include <vector>

namespace sky::nrbf {

/// A member value as the writer takes it: read where it lies, never copied.
using ValueView = std::variant<std::int32_t, bool, std::span<const std::int32_t>,
                               std::reference_wrapper<const std::vector<bool>>, NullArray>;

/// The complete stream for one object graph rooted at an instance of `layout` whose member values
/// are `values`, in the layout's order. It is laid out the way the standard runtime serialiser lays
/// it out: header, library, class record with its member values, the referenced arrays in member
/// order, MessageEnd. The returned bytes are the only allocation.
/// Throws std::invalid_argument when the values do not match the layout's members in number and
/// type, and std::length_error for strings, member lists or arrays longer than an Int32 can count.
[[nodiscard]] std::vector<std::uint8_t> write(const ClassLayout& layout, std::span<const ValueView> values);

/// The same stream for `object`, its members laid out as they come.
[[nodiscard]] std::vector<std::uint8_t> write(const ClassObject& object);

} // namespace sky::nrbf
