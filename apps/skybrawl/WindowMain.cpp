// skybrawl-window: the game in an SDL2 window. The skybrawl launcher starts it with its own
// arguments when there is a display or a window is asked for; asked for a headless run, it
// runs headless too.
#include "GameProgram.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/window/SdlAudioOutput.h"
#include "platform/window/WindowHost.h"

#include <iostream>

namespace {

int runWindow(sky::GameProgram& program, sky::WindowHost& host) {
    if (program.commandLine().script.empty()) return host.run();
    return program.playScenario(
        [&host](sky::ScenarioRunner& runner, const sky::Scenario& scenario) {
            return host.play(runner, scenario);
        },
        [&host](sky::ScenarioRunner& runner) { host.addScenarioCommands(runner); });
}

} // namespace

int main(int argc, char** argv) {
    sky::GameProgram program;
    if (const auto status = program.parse(argc, argv)) return *status;
    if (!program.wantsWindow()) return program.runHeadless();
    sky::Runtime* runtime = program.start(true, [] { return sky::SdlAudioOutput::open(); });
    if (!runtime) return 1;
    sky::WindowOptions options;
    const auto& line = program.commandLine();
    if (line.windowWidth > 0) options.size = {line.windowWidth, line.windowHeight};
    sky::WindowHost host(*runtime, options);
    if (!host.open()) return 1;
    const int status = runWindow(program, host);
    if (program.commandLine().frameStats)
        std::cout << "frame stats: " << host.frameStats().report() << std::endl;
    return status;
}
