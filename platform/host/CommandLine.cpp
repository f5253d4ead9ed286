/*
 * Turns the program's arguments into a CommandLine, going through them once from left to right.
 * The first bad argument ends the parse with nullopt and a message in error; on success error is
 * left untouched. When an option that takes a single value is repeated, the last one wins, while
 * --set collects its pairs.
 */
#include "platform/host/CommandLine.h"

namespace sky {

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even if it begins with dashes, and moves i onto it
        // so that the loop does not read it as an option. With "--script run.txt" at 0 and 1, i
        // becomes 1 here and the loop goes on at 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            line.headless = true;
        } else if (a == "--help" || a == "-h") {
            line.help = true;
        } else if (a == "--data-dir") {
            if (!value(line.dataDir)) return std::nullopt;
        } else if (a == "--settings") {
            if (!value(line.settingsFile)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(line.script)) return std::nullopt;
        } else if (a == "--start-scene") {
            if (!value(line.startScene)) return std::nullopt;
        } else if (a == "--log-file") {
            if (!value(line.logFile)) return std::nullopt;
        } else if (a == "--game-data") {
            if (!value(line.gameData)) return std::nullopt;
        } else if (a == "--set") {
            std::string pair;
            if (!value(pair)) return std::nullopt;
            const auto eq = pair.find('=');
            // Split at the first '=': "a=b=c" sets a to "b=c", and "a=" sets it to an empty value.
            // "=5" has no key and is refused.
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs key=value, got '" + pair + "'";
                return std::nullopt;
            }
            line.overrides.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return line;
}

const char* CommandLine::usage() {
    return "usage: skybrawl [options]\n"
           "  --headless            run without a window (also when there is no display)\n"
           "  --script FILE         play a scenario script in the headless host\n"
           "  --start-scene NAME    start in this scene instead of the first of the scene list\n"
           "  --data-dir DIR        persistent data directory (progress, preferences)\n"
           "  --settings FILE       settings file read after data/settings.json\n"
           "  --set KEY=VALUE       override one setting (repeatable)\n"
           "  --log-file FILE       also write the platform log to this file\n"
           "  --game-data DIR       the shipped data folder (default: data)\n"
           "  --help                show this text\n";
}

} // namespace sky
