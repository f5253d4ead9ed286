#pragma once

#include "platform/runtime/Scenario.h"
#include "platform/runtime/ScenarioTaps.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sky {

class Runtime;
class SceneObject;

/// Plays a scenario against a running game at the headless host's fixed step. Failing
/// expectations end the run with status 1 after printing what was expected and found.
class ScenarioRunner {
  public:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    /// What a command does; returns the failure text, or nothing when it went well.
    using Handler = std::function<std::optional<std::string>(const std::vector<std::string>& arguments)>;

    explicit ScenarioRunner(Runtime& runtime);

    /// Runs one frame of that many seconds; false when the host has ended (its window closed).
    using FrameStep = std::function<bool(float seconds)>;

    /// Adds a command (the game's debug commands, the window's own); it can then be parsed and
    /// run. A command of a name already known replaces it.
    void addCommand(const std::string& name, Scenario::Grammar grammar, Handler handler);
    [[nodiscard]] Scenario::GrammarLookup grammar() const;

    /// How frames are run: the headless runtime's frame by default, the window host's step in
    /// a window, which also draws and shows each frame.
    void setFrameStep(FrameStep step) { frameStep_ = std::move(step); }

    /// Runs every line; 0 when the script ends or quits, 1 when an expectation fails.
    [[nodiscard]] int run(const Scenario& scenario);
    /// Runs frames at the fixed step, stopping early when the game quits.
    void runFrames(int count);
    /// A bare name is the first object of that name in scene order; a path starts at the top.
    [[nodiscard]] SceneObject* find(const std::string& pathOrName, bool activeOnly) const;

  private:
    struct Command {
        Scenario::Grammar grammar;
        Handler handler;
    };
    void addBuiltIns();
    void addInputCommands();
    void addWidgetCommands();
    void addPointerCommands();
    void addExpectations();
    void addAdCommands();
    [[nodiscard]] std::optional<std::string> expectLog(const std::string& text);
    [[nodiscard]] std::optional<std::string> expectNoLog(const std::string& text) const;
    [[nodiscard]] std::optional<std::string> awaitLog(const std::string& seconds, const std::string& text);
    [[nodiscard]] std::optional<std::string> expectSdkCall(const std::string& text);

    Runtime& runtime_;
    ScenarioTaps taps_;
    FrameStep frameStep_;
    std::map<std::string, Command> commands_;
    std::size_t logMark_ = 0;
    std::size_t sdkCallMark_ = 0;
    bool quit_ = false;
};

} // namespace sky
