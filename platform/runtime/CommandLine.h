#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sky {

/// The options of the skybrawl program.
struct CommandLine {
    bool headless = false;
    /// A window even with a script (a scenario played in the window).
    bool window = false;
    /// The window prints its frame times when it closes.
    bool frameStats = false;
    bool help = false;
    std::string dataDir;
    std::string settingsFile;
    std::vector<std::pair<std::string, std::string>> overrides;
    std::string script;
    std::string startScene;
    std::string logFile;
    std::string gameData = "data";
    /// The window's size in screen points when it opens; 0 x 0 for the window's own default.
    int windowWidth = 0;
    int windowHeight = 0;

    /// Parses the arguments; nullopt with error set when one is unknown or malformed.
    [[nodiscard]] static std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                                          std::string& error);
    [[nodiscard]] static const char* usage();
};

} // namespace sky
