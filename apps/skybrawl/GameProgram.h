#pragma once

#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Runtime.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace sky {

/// What both programs do around a host: read the command line and the settings, echo the log,
/// make the runtime with the game's components, and play scenarios with the game's debug
/// commands. The launcher runs headless; the window program adds the window host.
class GameProgram {
  public:
    /// Reads the command line, the settings and the scenario it names, and checks that the log
    /// file can be written. The status to end with at once (help, or 2 for a malformed line or a
    /// file that cannot be used, said on stderr), or none.
    [[nodiscard]] std::optional<int> parse(int argc, char** argv);
    /// Someone is at a display and asked for no headless run.
    [[nodiscard]] bool wantsWindow() const;
    /// Makes the runtime and loads the first scene; null (logged) when that fails.
    [[nodiscard]] Runtime* start(bool windowed);
    /// The headless host: the script, else the shipped demo, else until the game quits. A
    /// malformed scenario ends it with status 2 before the game starts.
    [[nodiscard]] int runHeadless();

  private:
    [[nodiscard]] std::optional<int> checkFiles();
    [[nodiscard]] bool readSettings(std::string& error);
    void makeRuntime(bool windowed);
    void echoLog();

    CommandLine line_;
    Settings settings_;
    std::string scriptText_;
    std::unique_ptr<std::ofstream> logFile_;
    std::unique_ptr<Runtime> runtime_;
};

} // namespace sky
