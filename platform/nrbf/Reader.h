#pragma once

#include "platform/nrbf/ClassObject.h"

#include <cstdint>
#include <span>
#include <string>

namespace sky::nrbf {

/// The only root the caller accepts: a class of this name from a library of this name.
struct Expected {
    std::string className;
    std::string libraryName;
};

enum class ReadStatus {
    Ok,       ///< `object` holds the root object.
    NullRoot, ///< The stream is well formed and its root is a null object.
    Refused,  ///< The stream was not accepted; `reason` says why.
};

struct ReadResult {
    ReadStatus status = ReadStatus::Refused;
    ClassObject object;
    std::string reason;
};

/// Decodes one object graph whose root is an instance of the expected class with Int32,
/// Boolean and primitive-array members. Untrusted input is fine: anything else, damaged or
/// truncated comes back Refused, and no allocation exceeds what the bytes can back.
[[nodiscard]] ReadResult read(std::span<const std::uint8_t> bytes, const Expected& expected);

} // namespace sky::nrbf
