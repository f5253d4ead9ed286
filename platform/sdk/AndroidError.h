#pragma once

#include <stdexcept>

namespace sky {

/// A failure on the Android side of the bridge (a class, field or method that is not there, an
/// argument of the wrong kind). It reaches the caller of the bridge, as the Android side's own
/// exceptions would.
class AndroidError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace sky
