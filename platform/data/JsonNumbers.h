#pragma once

#include "platform/data/DataError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace sky {

/// A whole number that T holds exactly; one outside T's range is a DataError at `location`,
/// never cut down to fit (4294967297 levels are not 1 level).
template <class T> T wholeNumber(const nlohmann::json& j, const std::string& location) {
    if (!j.is_number_integer()) throw DataError(location + ": expected a whole number");
    using Limits = std::numeric_limits<T>;
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                          : j.get<std::int64_t>() >= static_cast<std::int64_t>(Limits::min()) &&
                                j.get<std::int64_t>() <= static_cast<std::int64_t>(Limits::max());
    if (!fits)
        throw DataError(location + ": " + j.dump() + " is out of range (" + std::to_string(Limits::min()) +
                        " to " + std::to_string(Limits::max()) + ")");
    return j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>())
                                  : static_cast<T>(j.get<std::int64_t>());
}

/// A number that a float holds without becoming infinite; a DataError at `location` otherwise.
inline float floatNumber(const nlohmann::json& j, const std::string& location) {
    if (!j.is_number()) throw DataError(location + ": expected a number");
    const double value = j.get<double>();
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        throw DataError(location + ": " + j.dump() + " is out of range (a finite float)");
    return static_cast<float>(value);
}

} // namespace sky
