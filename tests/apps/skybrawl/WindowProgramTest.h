#pragma once

#include "platform/image/Picture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sky::test {

/// Runs the window program as a player would start it, on SDL's offscreen video driver (no
/// display needed) in a fresh directory of its own, which also holds its data directory, its
/// log and whatever pictures it takes.
class WindowProgramTest : public ::testing::Test {
  protected:
    /// The program's exit status; its output goes to "log.txt" in the directory.
    int run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);
    /// A picture the program took; an empty one (and a failure) when it is missing or unreadable.
    [[nodiscard]] Picture picture(const std::string& name) const;
    [[nodiscard]] std::string logText() const;
    [[nodiscard]] const std::filesystem::path& path() const { return dir.path(); }

    /// How many pixels of the area (left, top, right, bottom, from the top left) pass the test.
    static int count(const Picture& picture, glm::ivec4 area, const std::function<bool(glm::ivec3)>& test);
    /// Whether the picture shows more than a blank frame: no single colour covers nearly all of it.
    static bool shows(const Picture& picture);

    fixtures::TempDirectory dir;
    /// The game data the program plays: the shipped one unless a test spoils a copy.
    std::filesystem::path gameData = SKYBRAWL_SOURCE_DIR "/data";
};

} // namespace sky::test
