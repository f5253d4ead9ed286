#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace sky {

/// The number that the whole text spells, or none: the empty text, spaces, a trailing rest
/// ("12abc") and values outside T's range all give none. Decimal, in the "C" locale.
template <class T> [[nodiscard]] std::optional<T> parseNumberText(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace sky
