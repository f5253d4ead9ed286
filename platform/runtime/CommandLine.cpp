/*
 * Turns the program's arguments into a CommandLine, or stops at the first one it cannot take and
 * leaves the reason in error. One pass reads the list from left to right: a flag sets its bool,
 * while an option with a value also uses up the argument after it. A repeated option keeps its
 * last value, except that each --set adds another entry to overrides, in order. What depends on
 * two options together is checked after the pass.
 */
#include "platform/runtime/CommandLine.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <iterator>

namespace sky {

namespace {

// Splits at the first 'x': "1280x720" gives 1280 from the four characters before it and 720 from
// the rest. A zero is refused, so 0 x 0 keeps meaning that no size was given. The line is written
// once both numbers have passed, so a refused size leaves it as it was.
bool readSize(const std::string& text, CommandLine& line) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto width = parseNumberText<int>(text.substr(0, x));
    const auto height = parseNumberText<int>(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) return false;
    line.windowWidth = *width;
    line.windowHeight = *height;
    return true;
}

} // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    // Options whose value is stored as it stands; a new one needs a row here and a line in
    // usage().
    const std::pair<const char*, std::string CommandLine::*> valued[] = {
        {"--data-dir", &CommandLine::dataDir}, {"--settings", &CommandLine::settingsFile},
        {"--script", &CommandLine::script},    {"--start-scene", &CommandLine::startScene},
        {"--log-file", &CommandLine::logFile}, {"--game-data", &CommandLine::gameData},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            line.headless = true;
            continue;
        }
        if (a == "--window") {
            line.window = true;
            continue;
        }
        if (a == "--frame-stats") {
            line.frameStats = true;
            continue;
        }
        // Parsing goes on after --help, so an unknown option later in the list still makes it
        // fail.
        if (a == "--help" || a == "-h") {
            line.help = true;
            continue;
        }
        const bool takesValue =
            a == "--set" || a == "--window-size" ||
            std::any_of(std::begin(valued), std::end(valued), [&](const auto& v) { return a == v.first; });
        if (!takesValue) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Moving i keeps the value from being read as an option itself: "--script --headless"
        // stores "--headless" as the script.
        const std::string& value = args[++i];
        for (const auto& [name, member] : valued)
            if (a == name) line.*member = value;
        if (a == "--window-size") {
            if (!readSize(value, line)) {
                error = "--window-size needs WIDTHxHEIGHT, got '" + value + "'";
                return std::nullopt;
            }
            continue;
        }
        if (a != "--set") continue;
        // Only the first '=' splits, so "a=b=c" sets a to "b=c". "a=" gives an empty value, but
        // "=b" has no key and is refused.
        const auto eq = value.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "--set needs key=value, got '" + value + "'";
            return std::nullopt;
        }
        line.overrides.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    }
    if (line.headless && line.window) {
        error = "--headless and --window exclude each other";
        return std::nullopt;
    }
    return line;
}

const char* CommandLine::usage() {
    return "usage: skybrawl [options]\n"
           "  --headless            run without a window (also when there is no display)\n"
           "  --window              run in a window, also with --script\n"
           "  --script FILE         play a scenario script (headless unless --window)\n"
           "  --frame-stats         print the window's frame times when it closes\n"
           "  --window-size WxH     the window's size when it opens (default 1280x720)\n"
           "  --start-scene NAME    start in this scene instead of the first of the scene list\n"
           "  --data-dir DIR        persistent data directory (progress, preferences)\n"
           "  --settings FILE       settings file read after data/settings.json\n"
           "  --set KEY=VALUE       override one setting (repeatable)\n"
           "  --log-file FILE       also write the platform log to this file\n"
           "  --game-data DIR       the shipped data folder (default: data)\n"
           "  --help                show this text\n";
}

} // namespace sky
