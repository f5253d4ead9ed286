#pragma once

#include "game/flow/LevelData.h"
#include "game/flow/LevelDataFile.h"
#include "game/flow/LevelManger.h"
#include "platform/core/Engine.h"
#include "platform/store/DataDirectory.h"
#include "tests/support/TempDirectory.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sky {

/// Readable test messages for records.
inline void PrintTo(const LevelData& data, std::ostream* os) {
    *os << "stars";
    for (const std::int32_t stars : data.getStars())
        *os << ' ' << stars;
    *os << ", high score " << data.getHighScore() << ", open";
    for (const bool open : data.getLevels())
        *os << ' ' << (open ? 'y' : 'n');
    *os << (data.getIsGameStartedFirstTime() ? ", start afresh" : "");
}

} // namespace sky

namespace sky::test {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

inline Bytes readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes referenceFile(const std::string& name) {
    return readBytes(fs::path(SKYBRAWL_SOURCE_DIR "/tests/support/data/level-progress") / name);
}

inline fs::path progressFile(const fs::path& dataDir) {
    return dataDir / "LevelData.dat";
}

/// The stored progress; Unreadable when there is no file.
inline LevelDataFile::Decoded storedProgress(const fs::path& dataDir) {
    if (!fs::exists(progressFile(dataDir))) return {};
    return LevelDataFile::decode(readBytes(progressFile(dataDir)));
}

/// Identifies the file on disk: a write through a temporary and a rename gives a new one.
inline ino_t fileIdentity(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

/// `total` levels of which the first `open` are open; each open level below the highest has
/// `stars` stars.
inline LevelData progress(int total, int open, int stars = 3, bool startAfresh = false) {
    std::vector<std::int32_t> starList(static_cast<std::size_t>(total), 0);
    std::vector<bool> levels(static_cast<std::size_t>(total), false);
    for (int i = 0; i < open; ++i) {
        levels[static_cast<std::size_t>(i)] = true;
        if (i + 1 < open) starList[static_cast<std::size_t>(i)] = stars;
    }
    return LevelData(starList, 0, levels, startAfresh);
}

inline LevelData managerState(const LevelManger& manager) {
    return LevelData(manager.Stars, manager.highScore, manager.Levels, manager.IsGameStartedFirstTime);
}

/// A progress manager set up alone in an engine that has only a data directory: no scene,
/// no grid, no preference store.
class LoneManager {
  public:
    explicit LoneManager(const fs::path& dataDir, int totalLevels = 6) : directory_(dataDir) {
        engine_.provide(&directory_);
        auto holder = std::make_unique<SceneObject>(engine_, "LevelManger");
        manager_ = &holder->addComponent<LevelManger>();
        manager_->TotalLevels = totalLevels;
        engine_.adopt(std::move(holder)); // the set-up runs here
    }

    [[nodiscard]] LevelManger& manager() { return *manager_; }
    [[nodiscard]] Engine& engine() { return engine_; }

  private:
    DataDirectory directory_;
    Engine engine_;
    LevelManger* manager_ = nullptr;
};

} // namespace sky::test
