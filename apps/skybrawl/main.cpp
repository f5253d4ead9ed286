// skybrawl: reads the settings and runs the game headless, or hands over to the window program
// when someone is at a display. Headless runs never load SDL or GL.
#include "GameProgram.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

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

} // namespace

int main(int argc, char** argv) {
    sky::GameProgram program;
    if (const auto status = program.parse(argc, argv)) return *status;
    if (program.wantsWindow()) return openWindow(argv);
    return program.runHeadless();
}
