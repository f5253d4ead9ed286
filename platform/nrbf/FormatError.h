#pragma once

#include <stdexcept>

namespace sky::nrbf {

/// Raised while decoding a stream that cannot be accepted; the reader turns it into a refusal,
/// so it never leaves this module.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace sky::nrbf
