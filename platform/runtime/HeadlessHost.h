#pragma once

namespace sky {

class Runtime;
class Scenario;
class ScenarioRunner;

/// Runs the game without a window at a fixed step of 1/60 s of real time per frame, as fast
/// as the machine allows.
class HeadlessHost {
  public:
    explicit HeadlessHost(Runtime& runtime) : runtime_(runtime) {}

    /// Plays the scenario; its status (0 when it ends or quits, 1 when an expectation fails).
    [[nodiscard]] int run(ScenarioRunner& runner, const Scenario& scenario);
    /// Runs until the game quits itself, or for at most maxFrames when that is positive.
    [[nodiscard]] int runUntilQuit(long maxFrames = 0);

  private:
    Runtime& runtime_;
};

} // namespace sky
