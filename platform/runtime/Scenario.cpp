/*
 * Turns script text into commands with their arguments, checking each line against its command's
 * grammar before anything runs. The first word of a line picks the grammar through the lookup; the
 * grammar then says how many words to split off, whether the last argument takes the rest of the
 * line, and which values pass. The first bad line ends the parse, so a Scenario comes back only
 * when the whole text is well formed.
 */
#include "platform/runtime/Scenario.h"

#include "platform/core/FileRead.h"

#include <sstream>

namespace sky {

namespace {

// Dropping '\r' lets a script with Windows line endings parse like any other.
std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Takes off one outer pair of quotes, which lets a text begin or end with spaces.
std::string unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

/// Splits off the next word (quoted or not); false at the end of the line or on an open quote.
bool nextWord(const std::string& line, std::size_t& pos, std::string& word, bool& openQuote) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    if (pos >= line.size()) return false;
    if (line[pos] == '"') {
        const auto close = line.find('"', pos + 1);
        if (close == std::string::npos) {
            openQuote = true;
            return false;
        }
        // An empty pair of quotes gives an empty word, which still counts as an argument.
        word = line.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        return true;
    }
    const auto end = line.find_first_of(" \t", pos);
    word = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? line.size() : end;
    return true;
}

} // namespace

std::optional<Scenario> Scenario::parse(const std::string& text, const GrammarLookup& grammar,
                                        std::string& error) {
    Scenario scenario;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the script.
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        ScenarioLine parsed{number, {}, {}};
        std::size_t pos = 0;
        bool openQuote = false;
        nextWord(line, pos, parsed.command, openQuote);
        const Grammar* g = grammar(parsed.command);
        if (!g) return fail("unknown command '" + parsed.command + "'");
        std::string word;
        while (static_cast<int>(parsed.arguments.size()) < g->maxArguments) {
            const bool last = static_cast<int>(parsed.arguments.size()) == g->maxArguments - 1;
            if (last && g->lastIsText) {
                // An empty rest adds no argument, which the count check below may then refuse. An
                // empty text is written as "" and becomes an argument through unquote().
                const std::string rest = trim(line.substr(pos));
                if (!rest.empty()) parsed.arguments.push_back(unquote(rest));
                pos = line.size();
                break;
            }
            if (!nextWord(line, pos, word, openQuote)) break;
            parsed.arguments.push_back(word);
        }
        // Has to come first: nextWord() leaves pos on the open quote, which the next check would
        // report as too many arguments.
        if (openQuote) return fail("unclosed quote");
        if (pos < line.size() && !trim(line.substr(pos)).empty())
            return fail("too many arguments for " + parsed.command);
        if (static_cast<int>(parsed.arguments.size()) < g->minArguments)
            return fail("too few arguments for " + parsed.command);
        if (g->check) {
            // Runs after the count checks, so it can rely on minArguments arguments being there.
            const std::string problem = g->check(parsed.arguments);
            if (!problem.empty()) return fail(parsed.command + ": " + problem);
        }
        scenario.lines_.push_back(std::move(parsed));
    }
    return scenario;
}

std::optional<Scenario> Scenario::load(const std::string& file, const GrammarLookup& grammar,
                                       std::string& error) {
    const FileRead read = readWholeFile(file);
    if (!read.ok()) {
        error = read.error;
        return std::nullopt;
    }
    return parse(std::string(read.text()), grammar, error);
}

} // namespace sky
