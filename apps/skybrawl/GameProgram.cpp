#include "GameProgram.h"

#include "DebugCommands.h"
#include "game/GameComponents.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/runtime/HeadlessHost.h"
#include "platform/runtime/Scenario.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/runtime/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace sky {

namespace {

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

/// Opened for appending and closed at once: the check neither empties the file nor leaves it
/// open in the window program the launcher starts.
bool canWrite(const std::string& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = file + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// Written beside the programs as they are built, from the source tree's data folder. Scenes and
// templates whose compiled form does not match the JSON in use are read from the JSON.
std::filesystem::path compiledDataFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path() / "compiled-data";
}

std::optional<int> refuse(const std::string& what) {
    std::cerr << "skybrawl: " << what << "\n";
    return 2;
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
    return checkFiles();
}

// A run that silently did without a file the user named would look like a run that used it.
std::optional<int> GameProgram::checkFiles() {
    std::string error;
    if (!line_.logFile.empty() && !canWrite(line_.logFile, error))
        return refuse("cannot write the log file " + error);
    if (!readSettings(error)) return refuse("settings: " + error);
    if (line_.script.empty()) return std::nullopt;
    const FileRead script = readWholeFile(line_.script);
    if (!script.ok()) return refuse("scenario " + script.error);
    scriptText_ = std::string(script.text());
    return std::nullopt;
}

bool GameProgram::wantsWindow() const {
    return line_.window || (!line_.headless && line_.script.empty() && hasDisplay());
}

Runtime* GameProgram::start(bool windowed, std::function<std::unique_ptr<AudioOutput>()> audioOutput) {
    makeRuntime(windowed, std::move(audioOutput));
    if (!runtime_->start(line_.startScene)) return nullptr;
    return runtime_.get();
}

// The scenario is checked before the game starts, so a malformed one ends the run (status 2)
// before anything is loaded or stored.
int GameProgram::runHeadless() {
    makeRuntime(false, {});
    ScenarioRunner runner(*runtime_);
    addDebugCommands(runner, *runtime_);
    const auto demo = std::filesystem::path(line_.gameData) / "demo.scenario";
    const bool scripted = !line_.script.empty() || std::filesystem::exists(demo);
    std::optional<Scenario> scenario;
    if (scripted && !(scenario = readScenario(runner, line_.script.empty() ? demo.string() : line_.script)))
        return 2;
    if (!runtime_->start(line_.startScene)) return 1;
    HeadlessHost host(*runtime_);
    return scenario ? host.run(runner, *scenario) : host.runUntilQuit();
}

int GameProgram::playScenario(const ScenarioHost& host,
                              const std::function<void(ScenarioRunner&)>& addHostCommands) {
    ScenarioRunner runner(*runtime_);
    addDebugCommands(runner, *runtime_);
    if (addHostCommands) addHostCommands(runner);
    const auto scenario = readScenario(runner, line_.script);
    return scenario ? host(runner, *scenario) : 2;
}

std::optional<Scenario> GameProgram::readScenario(const ScenarioRunner& runner,
                                                  const std::string& file) const {
    std::string error;
    // The command line's script was read whole when it was checked.
    auto scenario = file == line_.script ? Scenario::parse(scriptText_, runner.grammar(), error)
                                         : Scenario::load(file, runner.grammar(), error);
    if (!scenario) std::cerr << "skybrawl: scenario " << file << ": " << error << "\n";
    return scenario;
}

bool GameProgram::readSettings(std::string& error) {
    // The shipped file only adds what it has: a broken one is logged and the defaults stand.
    const auto shipped = std::filesystem::path(line_.gameData) / "settings.json";
    std::string ignored;
    if (std::filesystem::exists(shipped)) (void)readSettingsFile(shipped, settings_, ignored);
    if (!line_.settingsFile.empty() && !readSettingsFile(line_.settingsFile, settings_, error)) return false;
    for (const auto& [key, value] : line_.overrides)
        settings_.set(key, value);
    return true;
}

void GameProgram::makeRuntime(bool windowed, std::function<std::unique_ptr<AudioOutput>()> audioOutput) {
    echoLog();
    RuntimeOptions options;
    options.gameData = line_.gameData;
    options.persistentData = line_.dataDir;
    options.compiledData = compiledDataFolder();
    options.settings = settings_;
    // Store pages really open when someone is at the window; headless runs only log them.
    if (windowed && !options.settings.has("web.launch")) options.settings.set("web.launch", "true");
    // Someone at the window closes the ads; headless runs close them after a while.
    if (windowed && !options.settings.has("sdk.close-after")) options.settings.set("sdk.close-after", "0");
    options.registerComponents = registerGameComponents;
    options.audioOutput = std::move(audioOutput);
    runtime_ = std::make_unique<Runtime>(std::move(options));
}

void GameProgram::echoLog() {
    if (!line_.logFile.empty()) logFile_ = std::make_unique<std::ofstream>(line_.logFile);
    auto echo = [file = logFile_.get()](const LogLine& line) {
        const auto text = std::string("[") + std::string(levelName(line.level)) + "] " + line.text + "\n";
        std::cout << text << std::flush;
        if (file) *file << text << std::flush;
    };
    // What was logged while the command line was read (a broken shipped settings file) too.
    for (const LogLine& line : log().lines())
        echo(line);
    log().setEcho(std::move(echo));
}

} // namespace sky
