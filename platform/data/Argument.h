#pragma once

#include <string>
#include <variant>

namespace sky {

/// The one optional argument of a wired operation (buttons, toggles, sliders, events).
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

} // namespace sky
