/*
 * Looks settings up by key and converts their text at each read, giving the caller's fallback when
 * the key is missing or, for numbers and booleans, when the text does not convert.
 */
#include "platform/core/Settings.h"

#include "platform/core/NumberText.h"

namespace sky {

std::string Settings::get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int Settings::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : parseNumberText<int>(it->second).value_or(fallback);
}

double Settings::getNumber(std::string_view key, double fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : parseNumberText<double>(it->second).value_or(fallback);
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // The match is exact, case included: "yes" gives true, while "Yes" or an empty value gives the
    // fallback.
    if (it->second == "true" || it->second == "1" || it->second == "yes") return true;
    if (it->second == "false" || it->second == "0" || it->second == "no") return false;
    return fallback;
}

} // namespace sky
