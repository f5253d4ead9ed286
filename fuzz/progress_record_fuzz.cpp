// The progress file as the level progress manager applies it: whatever the file holds, set-up,
// a recorded win and a reset leave the manager within its invariants and the file readable.
#include "FuzzScratch.h"
#include "game/flow/LevelDataFile.h"
#include "game/flow/LevelManger.h"
#include "platform/core/Engine.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kLevels = 6;

void check(bool holds) {
    if (!holds) std::abort();
}

// Level 1 is open, the arrays cover every level, and currentLevel names the last open one.
void checkInvariants(const sky::LevelManger& manager) {
    check(!manager.Levels.empty() && manager.Levels[0]);
    check(manager.Levels.size() >= kLevels && manager.Stars.size() >= kLevels);
    int last = 0;
    for (std::size_t k = 0; k < manager.Levels.size(); ++k)
        if (manager.Levels[k]) last = static_cast<int>(k) + 1;
    check(manager.currentLevel == last);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sky::fuzz::FuzzScratch;
    sky::log().clear();
    std::filesystem::remove(FuzzScratch::path() / "LevelData.dat.damaged");
    FuzzScratch::write("LevelData.dat", data, size);

    sky::DataDirectory directory(FuzzScratch::path());
    sky::Engine engine;
    engine.provide(&directory);
    auto holder = std::make_unique<sky::SceneObject>(engine, "LevelManger");
    sky::LevelManger& manager = holder->addComponent<sky::LevelManger>();
    manager.TotalLevels = kLevels;
    engine.adopt(std::move(holder)); // the set-up reads the file here
    checkInvariants(manager);
    manager.Completed(3);
    checkInvariants(manager);
    manager.Reset();
    checkInvariants(manager);

    const sky::FileRead stored = sky::readWholeFile(FuzzScratch::path() / "LevelData.dat");
    check(sky::LevelDataFile::decode(stored.bytes).content == sky::LevelDataFile::Content::Record);
    return 0;
}
