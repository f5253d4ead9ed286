#include "platform/runtime/ScenarioGrammar.h"

#include "platform/core/NumberText.h"

#include <cmath>

namespace sky {

namespace {

using Args = std::vector<std::string>;

bool isBool(const std::string& s) {
    return s == "true" || s == "false";
}
bool isOneOf(const std::string& s, const std::string& words) {
    return ("|" + words + "|").find("|" + s + "|") != std::string::npos;
}

std::string checkOne(const std::string& rule, const std::string& a) {
    if (rule.empty()) return "";
    if (rule == "number" && !ScenarioGrammar::isNumber(a)) return "'" + a + "' is not a number";
    if (rule == "whole" && !ScenarioGrammar::isWhole(a)) return "'" + a + "' is not a whole number";
    if (rule == "bool" && !isBool(a)) return "'" + a + "' is not true or false";
    if (rule.find('|') != std::string::npos && !isOneOf(a, rule)) return "'" + a + "' is not one of " + rule;
    return "";
}

} // namespace

Scenario::Grammar ScenarioGrammar::takes(int min, int max, bool lastIsText,
                                         std::vector<std::string> perArgument) {
    auto check = [perArgument = std::move(perArgument)](const Args& args) -> std::string {
        for (std::size_t i = 0; i < args.size() && i < perArgument.size(); ++i)
            if (auto wrong = checkOne(perArgument[i], args[i]); !wrong.empty()) return wrong;
        return "";
    };
    return {min, max, lastIsText, std::move(check)};
}

bool ScenarioGrammar::isNumber(const std::string& text) {
    const auto value = parseNumberText<float>(text);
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

} // namespace sky
