// skybrawl-window: the game in an SDL2 window. The skybrawl launcher starts it with its own
// arguments when there is a display; asked for a headless run, it runs headless too.
#include "GameProgram.h"
#include "platform/window/WindowHost.h"

int main(int argc, char** argv) {
    sky::GameProgram program;
    if (const auto status = program.parse(argc, argv)) return *status;
    if (!program.wantsWindow()) return program.runHeadless();
    sky::Runtime* runtime = program.start(true);
    if (!runtime) return 1;
    sky::WindowHost host(*runtime);
    return host.open() ? host.run() : 1;
}
