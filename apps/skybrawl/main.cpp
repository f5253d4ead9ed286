// skybrawl: picks a host, reads the settings and runs the game.
#include "game/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/host/CommandLine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/Runtime.h"
#include "platform/host/Scenario.h"
#include "platform/host/ScenarioRunner.h"
#include "platform/host/SettingsFile.h"
#include "platform/host/WindowHost.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

sky::Settings readSettings(const sky::CommandLine& line) {
    sky::Settings settings;
    const auto shipped = std::filesystem::path(line.gameData) / "settings.json";
    if (std::filesystem::exists(shipped)) (void)sky::readSettingsFile(shipped, settings);
    if (!line.settingsFile.empty()) (void)sky::readSettingsFile(line.settingsFile, settings);
    for (const auto& [key, value] : line.overrides) settings.set(key, value);
    return settings;
}

void echoLog(std::ofstream* logFile) {
    sky::log().setEcho([logFile](const sky::LogLine& line) {
        const auto text = std::string("[") + std::string(sky::levelName(line.level)) + "] " + line.text + "\n";
        std::cout << text << std::flush;
        if (logFile) *logFile << text << std::flush;
    });
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

int playScenario(sky::Runtime& runtime, const std::string& file) {
    sky::ScenarioRunner runner(runtime);
    std::string error;
    const auto scenario = sky::Scenario::load(file, runner.grammar(), error);
    if (!scenario) {
        std::cerr << "skybrawl: scenario " << file << ": " << error << "\n";
        return 2;
    }
    return sky::HeadlessHost(runtime).run(runner, *scenario);
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = sky::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "skybrawl: " << error << "\n" << sky::CommandLine::usage();
        return 2;
    }
    if (line->help) {
        std::cout << sky::CommandLine::usage();
        return 0;
    }
    std::unique_ptr<std::ofstream> logFile;
    if (!line->logFile.empty()) logFile = std::make_unique<std::ofstream>(line->logFile);
    echoLog(logFile.get());

    sky::RuntimeOptions options;
    options.gameData = line->gameData;
    options.persistentData = line->dataDir;
    options.settings = readSettings(*line);
    // Store pages really open when someone is at the window; headless runs only log them.
    const bool windowed = !line->headless && line->script.empty() && hasDisplay();
    if (windowed && !options.settings.has("web.launch")) options.settings.set("web.launch", "true");
    options.registerComponents = sky::registerGameComponents;
    sky::Runtime runtime(std::move(options));
    if (!runtime.start(line->startScene)) return 1;

    if (windowed) {
        sky::WindowHost host(runtime);
        return host.open() ? host.run() : 1;
    }
    if (!line->script.empty()) return playScenario(runtime, line->script);
    const auto demo = std::filesystem::path(line->gameData) / "demo.scenario";
    if (std::filesystem::exists(demo)) return playScenario(runtime, demo.string());
    return sky::HeadlessHost(runtime).runUntilQuit();
}
