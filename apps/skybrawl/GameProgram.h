#pragma once

#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Runtime.h"

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sky {

class Scenario;
class ScenarioRunner;

/// What both programs do around a host: read the command line and the settings, echo the log,
/// make the runtime with the game's components, and play scenarios with the game's debug
/// commands. The launcher runs headless; the window program adds the window host.
class GameProgram {
  public:
    /// Plays a parsed scenario with a runner on the runtime; returns the scenario's status.
    using ScenarioHost = std::function<int(ScenarioRunner&, const Scenario&)>;

    /// Reads the command line. The status to end with at once (help, a malformed line), or none.
    [[nodiscard]] std::optional<int> parse(int argc, char** argv);
    /// Someone is at a display and asked for no headless run.
    [[nodiscard]] bool wantsWindow() const;
    /// Makes the runtime, its sounds played through the output made by audioOutput (silent
    /// when unset), and loads the first scene; null (logged) when that fails.
    [[nodiscard]] Runtime* start(bool windowed,
                                 std::function<std::unique_ptr<AudioOutput>()> audioOutput = {});
    /// The headless host: the script, else the shipped demo, else until the game quits.
    [[nodiscard]] int runHeadless();
    /// Plays the script of the command line through the host, with the game's debug commands
    /// and those the host adds. Status 2 when the script is malformed.
    [[nodiscard]] int playScenario(const ScenarioHost& host,
                                   const std::function<void(ScenarioRunner&)>& addHostCommands = {});
    [[nodiscard]] const CommandLine& commandLine() const { return line_; }

  private:
    [[nodiscard]] Settings readSettings() const;
    void echoLog();
    [[nodiscard]] int playScenario(const std::string& file, const ScenarioHost& host,
                                   const std::function<void(ScenarioRunner&)>& addHostCommands);

    CommandLine line_;
    std::unique_ptr<std::ofstream> logFile_;
    std::unique_ptr<Runtime> runtime_;
};

} // namespace sky
