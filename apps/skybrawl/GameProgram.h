#pragma once

#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scenario.h"

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sky {

class ScenarioRunner;

/// What both programs do around a host: read the command line and the settings, echo the log,
/// make the runtime with the game's components, and play scenarios with the game's debug
/// commands. The launcher runs headless; the window program adds the window host.
class GameProgram {
  public:
    /// Plays a parsed scenario with a runner on the runtime; returns the scenario's status.
    using ScenarioHost = std::function<int(ScenarioRunner&, const Scenario&)>;

    /// Reads the command line, the settings and the scenario it names, and checks that the log
    /// file can be written. The status to end with at once (help, or 2 for a malformed line or a
    /// file that cannot be used, said on stderr), or none.
    [[nodiscard]] std::optional<int> parse(int argc, char** argv);
    /// A window was asked for, or someone is at a display and asked for no headless run.
    [[nodiscard]] bool wantsWindow() const;
    /// Makes the runtime, its sounds played through the output made by audioOutput (silent
    /// when unset), and loads the first scene; null (logged) when that fails.
    [[nodiscard]] Runtime* start(bool windowed,
                                 std::function<std::unique_ptr<AudioOutput>()> audioOutput = {});
    /// The headless host: the script, else the shipped demo, else until the game quits. A
    /// malformed scenario ends it with status 2 before the game starts.
    [[nodiscard]] int runHeadless();
    /// After start(): plays the command line's script through the host, with the game's debug
    /// commands and those the host adds. Status 2 when the script is malformed.
    [[nodiscard]] int playScenario(const ScenarioHost& host,
                                   const std::function<void(ScenarioRunner&)>& addHostCommands = {});
    [[nodiscard]] const CommandLine& commandLine() const { return line_; }

  private:
    [[nodiscard]] std::optional<int> checkFiles();
    [[nodiscard]] bool readSettings(std::string& error);
    void makeRuntime(bool windowed, std::function<std::unique_ptr<AudioOutput>()> audioOutput);
    void echoLog();
    /// The scenario of that file, checked against the runner's commands; none (said on stderr)
    /// when it is malformed.
    [[nodiscard]] std::optional<Scenario> readScenario(const ScenarioRunner& runner,
                                                       const std::string& file) const;

    CommandLine line_;
    Settings settings_;
    std::string scriptText_;
    std::unique_ptr<std::ofstream> logFile_;
    std::unique_ptr<Runtime> runtime_;
};

} // namespace sky
