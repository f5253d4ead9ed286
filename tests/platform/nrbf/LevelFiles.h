/*
 * Shared data for the level tests: the class and library names, a builder for the record as a
 * ClassObject, and the stored files paired with the objects they should hold. A file's bytes come
 * from loadLevelFile and its values from levelFiles, so a changed data file needs the same change
 * here.
 */
#pragma once

#include "platform/nrbf/ClassObject.h"
#include "platform/nrbf/Reader.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace sky::nrbf::test {

using Bytes = std::vector<std::uint8_t>;

inline const std::string levelLibrary = "Skybrawl, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

inline Expected levelExpected() {
    return {"LevelData", levelLibrary};
}

inline ClassObject levelData(std::vector<std::int32_t> stars, std::int32_t highScore,
                             std::vector<bool> levels, bool firstStart) {
    // Member order matters: LevelFileTest compares bytes written from this object with the files,
    // and other tests index the members by position.
    return {"LevelData",
            levelLibrary,
            {{"Stars", std::move(stars)},
             {"highScore", highScore},
             {"Levels", std::move(levels)},
             {"IsGameStartedFirstTime", firstStart}}};
}

inline Bytes loadLevelFile(const std::string& name) {
    const std::string path = std::string(SKYBRAWL_SOURCE_DIR "/tests/support/data/level-progress/") + name;
    // Binary mode keeps 0x0d and 0x0a bytes from being translated as line ends on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct LevelFile {
    std::string name;
    ClassObject object;
};

inline void PrintTo(const LevelFile& file, std::ostream* os) {
    *os << file.name;
}

inline std::vector<LevelFile> levelFiles() {
    return {
        {"fresh-1-level.dat", levelData({0}, 0, {true}, false)},
        {"five-levels-two-open.dat", levelData({3, 0, 0, 0, 0}, 0, {true, true, false, false, false}, false)},
        {"twenty-levels-all-open-reset-flag.dat",
         [] {
             // Nineteen levels with 3 stars and a last one that is open but has none.
             std::vector<std::int32_t> stars(20, 3);
             stars.back() = 0;
             return levelData(stars, 0, std::vector<bool>(20, true), true);
         }()},
    };
}

} // namespace sky::nrbf::test
