#pragma once

#include "platform/runtime/Scenario.h"

#include <string>
#include <utility>
#include <vector>

namespace sky {

/// Grammars of scenario commands and the readers of their arguments, shared by the built-in
/// commands and those a program adds. A line passes the check only when every reader can read
/// its arguments, so a bad value is a malformed line (status 2, with its line number), never a
/// failure in the middle of the run.
class ScenarioGrammar {
  public:
    ScenarioGrammar() = delete;

    /// A command of min to max arguments, each checked by the rule at its position:
    ///   "number"   a finite float
    ///   "whole"    an int
    ///   "count"    an int from 0 up
    ///   "seconds"  a time from 0 up whose frames at the fixed step an int can count
    ///   "button"   a pointer button (0 to 2)
    ///   "bool"     true or false
    ///   "a|b"      one of the words
    ///   ""         any text
    [[nodiscard]] static Scenario::Grammar takes(int min, int max, bool lastIsText,
                                                 std::vector<std::string> perArgument = {});
    /// A command whose first argument picks its form, each with the rules of the arguments that
    /// follow it: {{"down", {"button"}}, {"move", {"number", "number"}}}.
    using Form = std::pair<std::string, std::vector<std::string>>;
    [[nodiscard]] static Scenario::Grammar forms(bool lastIsText, std::vector<Form> forms);

    /// Whether the text passes the "number" rule, or the "whole" rule.
    [[nodiscard]] static bool isNumber(const std::string& text);
    [[nodiscard]] static bool isWhole(const std::string& text);
    /// An argument that passed the "number" rule.
    [[nodiscard]] static float number(const std::string& text);
    /// An argument that passed the "whole", "count" or "button" rule.
    [[nodiscard]] static int whole(const std::string& text);
    /// The frames at the fixed step of an argument that passed the "seconds" rule.
    [[nodiscard]] static int frames(const std::string& seconds);
};

} // namespace sky
