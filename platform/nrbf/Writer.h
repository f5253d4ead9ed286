#pragma once

#include "platform/nrbf/ClassObject.h"

#include <cstdint>
#include <vector>

namespace sky::nrbf {

/// The complete stream for one object graph rooted at `object`, laid out the way the standard
/// runtime serialiser lays it out: header, library, class record with its member values,
/// the referenced arrays in member order, MessageEnd.
/// Throws std::length_error for strings, member lists or arrays longer than an Int32 can count.
[[nodiscard]] std::vector<std::uint8_t> write(const ClassObject& object);

} // namespace sky::nrbf
