#pragma once

#include "platform/runtime/Runtime.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace sky::fixtures {

/// What a test runtime plays: only the game data folder is needed. The other fields are braced so
/// that designated initializers may leave them out.
struct TestRuntimeOptions {
    /// A folder of the repository (SKYBRAWL_SOURCE_DIR "/data", a test folder's data) or a
    /// GameDataFolder the test wrote.
    std::filesystem::path gameData;
    /// The components beyond the platform's: the game's, or a test's own.
    std::function<void(ComponentRegistry&)> registerComponents{};
    Settings settings{};
    /// The real length of each frame that frames() and run() step.
    float frameSeconds = 1.f / 60;
};

/// The runtime of one test, on a fresh persistent data directory of its own that goes with it.
/// The runtime itself is reached as through a pointer (`runtime->prefs()`, `*runtime`) and made
/// when first used, so a test may write its game data first; stop() ends it, and the next use
/// makes another on the same persistent data, as when the player starts the game again. The
/// process's log is cleared on construction, so that what a test finds there was logged during
/// its own run.
class TestRuntime {
  public:
    explicit TestRuntime(TestRuntimeOptions options);

    [[nodiscard]] Runtime& operator*() { return current(); }
    [[nodiscard]] Runtime* operator->() { return &current(); }
    [[nodiscard]] Engine& engine() { return current().engine(); }
    [[nodiscard]] const std::filesystem::path& persistentData() const { return persistentData_.path(); }

    /// Starts on the named scene, or the first of the list; false, with the reason logged, when
    /// it cannot.
    [[nodiscard]] bool start(const std::string& scene = {});
    void frames(int count);
    /// The whole number of frames nearest to that many seconds of real time.
    void run(double seconds);
    void stop();

  private:
    Runtime& current();

    TempDirectory persistentData_;
    TestRuntimeOptions options_;
    std::unique_ptr<Runtime> runtime_;
};

} // namespace sky::fixtures
