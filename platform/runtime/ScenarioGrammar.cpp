/*
 * Builds the grammars that Scenario::parse() checks lines with, and reads the checked arguments
 * back as numbers for the command handlers. takes() and forms() wrap their rules in a check
 * function, which applies them one argument at a time and returns the first complaint. Checks and
 * readers parse with the same number types, so what passed a rule can be read later; a change to
 * one side needs the same change on the other.
 */
#include "platform/runtime/ScenarioGrammar.h"

#include "platform/core/NumberText.h"
#include "platform/input/Input.h"
#include "platform/runtime/ScenarioRunner.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace sky {

namespace {

using Args = std::vector<std::string>;

// The longest wait whose frames an int can count: about 414 days.
constexpr double kMaxSeconds = INT_MAX * double{ScenarioRunner::kFrameSeconds};

bool isBool(const std::string& s) {
    return s == "true" || s == "false";
}
// The added bars make whole words match: "|down|up|" contains "|up|" but not "|u|".
bool isOneOf(const std::string& s, const std::string& words) {
    return ("|" + words + "|").find("|" + s + "|") != std::string::npos;
}
bool isSeconds(const std::string& s) {
    const auto value = parseNumberText<double>(s);
    return value && *value >= 0 && *value <= kMaxSeconds;
}
// Both ends of the range are allowed.
bool isWholeFrom(const std::string& s, int low, int high) {
    const auto value = parseNumberText<int>(s);
    return value && *value >= low && *value <= high;
}

// A rule that is none of these words and has no '|' accepts any text, so a new rule word needs its
// own line here.
std::string checkOne(const std::string& rule, const std::string& a) {
    const std::string quoted = "'" + a + "'";
    if (rule.empty()) return "";
    if (rule == "number" && !ScenarioGrammar::isNumber(a)) return quoted + " is not a number";
    if (rule == "whole" && !ScenarioGrammar::isWhole(a)) return quoted + " is not a whole number";
    if (rule == "count" && !isWholeFrom(a, 0, INT_MAX)) return quoted + " is not a whole number from 0 up";
    if (rule == "seconds" && !isSeconds(a))
        return quoted + " is not a time from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
               " seconds";
    if (rule == "button" && !isWholeFrom(a, 0, Input::kPointerButtons - 1))
        return quoted + " is not a pointer button (0 to " + std::to_string(Input::kPointerButtons - 1) + ")";
    if (rule == "bool" && !isBool(a)) return quoted + " is not true or false";
    if (rule.find('|') != std::string::npos && !isOneOf(a, rule)) return quoted + " is not one of " + rule;
    return "";
}

std::string checkAll(const std::vector<std::string>& rules, const Args& args, std::size_t from) {
    // Pairs args[from] with rules[0] and stops at the shorter list, so arguments beyond the rules
    // go unchecked.
    for (std::size_t i = from; i < args.size() && i - from < rules.size(); ++i)
        if (auto wrong = checkOne(rules[i - from], args[i]); !wrong.empty()) return wrong;
    return "";
}

} // namespace

Scenario::Grammar ScenarioGrammar::takes(int min, int max, bool lastIsText,
                                         std::vector<std::string> perArgument) {
    auto check = [perArgument = std::move(perArgument)](const Args& args) {
        return checkAll(perArgument, args, 0);
    };
    return {min, max, lastIsText, std::move(check)};
}

Scenario::Grammar ScenarioGrammar::forms(bool lastIsText, std::vector<Form> forms) {
    std::size_t fewest = SIZE_MAX;
    std::size_t most = 0;
    std::string words;
    for (const auto& [word, rules] : forms) {
        fewest = std::min(fewest, rules.size());
        most = std::max(most, rules.size());
        words += (words.empty() ? "" : "|") + word;
    }
    auto check = [forms = std::move(forms), words](const Args& args) -> std::string {
        const auto form =
            std::find_if(forms.begin(), forms.end(), [&](const Form& f) { return f.first == args[0]; });
        if (form == forms.end()) return "'" + args[0] + "' is not one of " + words;
        const std::size_t wanted = form->second.size();
        // The parser knows only the range over all forms. For "pointer" that is 2 to 3 arguments,
        // so "pointer down 0 5" gets this far and is refused here, because "down" takes one.
        if (args.size() - 1 != wanted)
            return "'" + args[0] + "' takes " + std::to_string(wanted) + " argument" +
                   (wanted == 1 ? "" : "s");
        return checkAll(form->second, args, 1);
    };
    // The added 1 is the word that picks the form, so the check can read args[0] without testing
    // for an empty list.
    return {static_cast<int>(fewest) + 1, static_cast<int>(most) + 1, lastIsText, std::move(check)};
}

bool ScenarioGrammar::isNumber(const std::string& text) {
    const auto value = parseNumberText<float>(text);
    // Infinities and NaN are turned down even when they parse.
    return value && std::isfinite(*value);
}

bool ScenarioGrammar::isWhole(const std::string& text) {
    return parseNumberText<int>(text).has_value();
}

float ScenarioGrammar::number(const std::string& text) {
    return parseNumberText<float>(text).value_or(0.f);
}

int ScenarioGrammar::whole(const std::string& text) {
    return parseNumberText<int>(text).value_or(0);
}

int ScenarioGrammar::frames(const std::string& seconds) {
    // Rounds to the nearest frame, since the float step is not exactly 1/60: 0.5 s divides to just
    // under 30, which a plain cast would make 29. A time below half a step, such as 0.001 s, gives
    // 0 frames.
    const double value = std::clamp(parseNumberText<double>(seconds).value_or(0.0), 0.0, kMaxSeconds);
    return static_cast<int>(std::lround(value / ScenarioRunner::kFrameSeconds));
}

} // namespace sky
