#pragma once

#include <stdexcept>
#include <string>

namespace sky {

/// Scene or resource data that cannot be used; the loader adds where it was found.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace sky
