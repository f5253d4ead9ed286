#pragma once

#include "platform/runtime/Scenario.h"

#include <string>
#include <vector>

namespace sky {

/// Grammars of scenario commands and the readers of their arguments, shared by the built-in
/// commands and those a program adds, so that what the check accepts the run can read.
class ScenarioGrammar {
  public:
    ScenarioGrammar() = delete;

    /// A command of min to max arguments, each checked by the rule at its position: "number"
    /// (a finite float), "whole" (an int), "bool", "a|b" (one of the words) or "" (any text).
    [[nodiscard]] static Scenario::Grammar takes(int min, int max, bool lastIsText,
                                                 std::vector<std::string> perArgument = {});
    /// Whether the text passes the "number" rule, or the "whole" rule.
    [[nodiscard]] static bool isNumber(const std::string& text);
    [[nodiscard]] static bool isWhole(const std::string& text);
    /// An argument that passed the "number" rule.
    [[nodiscard]] static float number(const std::string& text);
    /// An argument that passed the "whole" rule.
    [[nodiscard]] static int whole(const std::string& text);
};

} // namespace sky
