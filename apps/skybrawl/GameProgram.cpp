#include "GameProgram.h"

#include "DebugCommands.h"
#include "game/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/runtime/HeadlessHost.h"
#include "platform/runtime/Scenario.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/runtime/SettingsFile.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace sky {

namespace {

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

std::optional<int> GameProgram::parse(int argc, char** argv) {
    std::string error;
    const auto line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "skybrawl: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    if (line->help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    line_ = *line;
    return std::nullopt;
}

bool GameProgram::wantsWindow() const {
    return !line_.headless && line_.script.empty() && hasDisplay();
}

Runtime* GameProgram::start(bool windowed) {
    echoLog();
    RuntimeOptions options;
    options.gameData = line_.gameData;
    options.persistentData = line_.dataDir;
    options.settings = readSettings();
    // Store pages really open when someone is at the window; headless runs only log them.
    if (windowed && !options.settings.has("web.launch")) options.settings.set("web.launch", "true");
    // Someone at the window closes the ads; headless runs close them after a while.
    if (windowed && !options.settings.has("sdk.close-after")) options.settings.set("sdk.close-after", "0");
    options.registerComponents = registerGameComponents;
    runtime_ = std::make_unique<Runtime>(std::move(options));
    if (!runtime_->start(line_.startScene)) return nullptr;
    return runtime_.get();
}

int GameProgram::runHeadless() {
    if (!start(false)) return 1;
    if (!line_.script.empty()) return playScenario(line_.script);
    const auto demo = std::filesystem::path(line_.gameData) / "demo.scenario";
    if (std::filesystem::exists(demo)) return playScenario(demo.string());
    return HeadlessHost(*runtime_).runUntilQuit();
}

Settings GameProgram::readSettings() const {
    Settings settings;
    const auto shipped = std::filesystem::path(line_.gameData) / "settings.json";
    if (std::filesystem::exists(shipped)) (void)readSettingsFile(shipped, settings);
    if (!line_.settingsFile.empty()) (void)readSettingsFile(line_.settingsFile, settings);
    for (const auto& [key, value] : line_.overrides)
        settings.set(key, value);
    return settings;
}

void GameProgram::echoLog() {
    if (!line_.logFile.empty()) logFile_ = std::make_unique<std::ofstream>(line_.logFile);
    log().setEcho([file = logFile_.get()](const LogLine& line) {
        const auto text = std::string("[") + std::string(levelName(line.level)) + "] " + line.text + "\n";
        std::cout << text << std::flush;
        if (file) *file << text << std::flush;
    });
}

int GameProgram::playScenario(const std::string& file) {
    ScenarioRunner runner(*runtime_);
    addDebugCommands(runner, *runtime_);
    std::string error;
    const auto scenario = Scenario::load(file, runner.grammar(), error);
    if (!scenario) {
        std::cerr << "skybrawl: scenario " << file << ": " << error << "\n";
        return 2;
    }
    return HeadlessHost(*runtime_).run(runner, *scenario);
}

} // namespace sky
