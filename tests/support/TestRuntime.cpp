/*
 * Drives one Runtime for a test. Starting and stepping go through current(), which builds the
 * runtime when there is none; stop() drops it, while the options and the persistent directory stay
 * for the next one.
 */
#include "tests/support/TestRuntime.h"

#include "platform/core/Log.h"

#include <cmath>

namespace sky::fixtures {

TestRuntime::TestRuntime(TestRuntimeOptions options) : options_(std::move(options)) {
    log().clear();
}

bool TestRuntime::start(const std::string& scene) {
    return current().start(scene);
}

void TestRuntime::frames(int count) {
    for (int i = 0; i < count; ++i)
        current().frame(options_.frameSeconds);
}

void TestRuntime::run(double seconds) {
    // Rounds to whole frames: 0.3 s at 0.125 s a frame is 2.4, so 2 frames run.
    frames(static_cast<int>(std::lround(seconds / options_.frameSeconds)));
}

void TestRuntime::stop() {
    runtime_.reset();
}

Runtime& TestRuntime::current() {
    if (!runtime_)
        runtime_ = std::make_unique<Runtime>(RuntimeOptions{options_.gameData,
                                                            persistentData_.path(),
                                                            options_.settings,
                                                            options_.registerComponents,
                                                            {},
                                                            {}});
    return *runtime_;
}

} // namespace sky::fixtures
