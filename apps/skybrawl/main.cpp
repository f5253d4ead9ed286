// skybrawl: reads the settings and runs the game headless, or hands over to the window program
// when someone is at a display. Headless runs never load SDL or GL.
#include "GameProgram.h"
#include "platform/net/WebRequests.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

/// The window program sits next to this one.
std::filesystem::path windowProgram() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : self.parent_path()) / "skybrawl-window";
}

int openWindow(char** argv) {
    const auto program = windowProgram();
    execv(program.c_str(), argv);
    std::cerr << "skybrawl: cannot start the window program " << program.string() << ": "
              << std::strerror(errno) << "\n";
    return 1;
}

int run(int argc, char** argv) {
    sky::GameProgram program;
    if (const auto status = program.parse(argc, argv)) return *status;
    if (program.wantsWindow()) return openWindow(argv);
    const int status = program.runHeadless();
    // A web library still being opened, or a name still being looked up, for a request that no
    // longer matters would hold the end for milliseconds: the game goes without waiting for them,
    // and finish() ends the process.
    sky::WebRequests::leaveThreadsAtEnd();
    return status;
}

// Everything the game keeps is saved and closed by now. The web library's threads left running
// would make a normal exit wait or fail, so the process ends without one (checked for leaks
// first where the build looks for them).
int finish(int status) {
    if (!sky::WebRequests::threadsLeftRunning()) return status;
    std::cout.flush();
    std::cerr.flush();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

} // namespace

int main(int argc, char** argv) {
    return finish(run(argc, argv));
}
