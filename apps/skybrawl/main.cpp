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
    return program.runHeadless();
}

// Everything the game keeps is saved and closed by now. A web library still being opened for a
// request that no longer matters would hold a normal exit for milliseconds, so the process ends
// without waiting for it (checked for leaks first where the build looks for them).
int finish(int status) {
    if (!sky::WebRequests::loaderLeftRunning()) return status;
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
