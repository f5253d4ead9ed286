/*
 * Drives the runtime without a window, through a scenario or frame by frame, and shuts it down
 * before returning the status.
 */
#include "platform/runtime/HeadlessHost.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenarioRunner.h"

namespace sky {

int HeadlessHost::run(ScenarioRunner& runner, const Scenario& scenario) {
    const int status = runner.run(scenario);
    runtime_.shutDown();
    return status;
}

int HeadlessHost::runUntilQuit(long maxFrames) {
    // With no positive maxFrames, only a quit request ends the loop.
    for (long frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
        runtime_.frame(ScenarioRunner::kFrameSeconds);
        if (runtime_.engine().quitRequested()) break;
    }
    runtime_.shutDown();
    return 0;
}

} // namespace sky
