/*
 * Starts the window program as a child process with a built argument list and environment, waits
 * for it to end, and gives tests the means to judge what it left behind. A run leaves its log and
 * pictures in the fixture's directory, so the log and picture readers are of use only after it.
 * Decoded pictures then go to the pixel counters, which need no other state.
 */
#include "WindowProgramTest.h"

#include "platform/image/PictureLoader.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

extern char** environ;

namespace sky::test {

int WindowProgramTest::run(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
    std::vector<std::string> words{SKYBRAWL_WINDOW_PROGRAM, "--window",   "--game-data",
                                   gameData.string(),       "--data-dir", (path() / "data").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The window's drivers hold allocations in globals that go when SDL unloads them, and the
    // leak check at exit would take them for leaks; the window tests in process cover its code.
    std::vector<std::string> variables{"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    // Compares only the names before the equals sign, so an inherited SDL_VIDEODRIVER=x11 is
    // dropped in favour of the offscreen entry set above.
    auto overridden = [&variables](std::string_view inherited) {
        return std::any_of(variables.begin(), variables.end(), [inherited](const std::string& own) {
            return inherited.substr(0, inherited.find('=')) == std::string_view(own).substr(0, own.find('='));
        });
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) variables.emplace_back(*e);
    // These arrays point into the strings of words and variables, so neither vector may change
    // from here until execve. Both end in a null pointer, as execve requires.
    std::vector<char*> argv, envp;
    for (auto& w : words)
        argv.push_back(w.data());
    for (auto& v : variables)
        envp.push_back(v.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string logFile = (path() / "log.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        const int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit leaves without running the exit handlers or flushing the stream buffers that the
        // child copied from the test process.
        if (out < 0 || chdir(path().c_str()) != 0) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    // A program ended by a signal has no exit status and gives -1, like a failed fork or wait.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Picture WindowProgramTest::picture(const std::string& name) const {
    std::ifstream in(path() / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto decoded = decodePng(bytes);
    if (!decoded) ADD_FAILURE() << "no readable picture " << name;
    return decoded ? std::move(*decoded) : Picture{};
}

std::string WindowProgramTest::logText() const {
    std::ifstream in(path() / "log.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int WindowProgramTest::count(const Picture& picture, glm::ivec4 area,
                             const std::function<bool(glm::ivec3)>& test) {
    int n = 0;
    // The area is clamped to the picture, and its right and bottom edges are exclusive: {10, 20,
    // 12, 21} covers two pixels.
    for (int y = std::max(area.y, 0); y < std::min(area.w, picture.height); ++y)
        for (int x = std::max(area.x, 0); x < std::min(area.z, picture.width); ++x) {
            const auto* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            n += test({p[0], p[1], p[2]});
        }
    return n;
}

bool WindowProgramTest::shows(const Picture& picture) {
    std::map<std::uint32_t, int> colours;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        ++colours[picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]];
    int most = 0;
    for (const auto& [colour, n] : colours)
        most = std::max(most, n);
    const int pixels = picture.width * picture.height;
    // At 100 by 100 pixels, the commonest colour must cover fewer than 9700 of them, and at least
    // nine colours must occur.
    return pixels > 0 && colours.size() > 8 && most < pixels * 97 / 100;
}

} // namespace sky::test
