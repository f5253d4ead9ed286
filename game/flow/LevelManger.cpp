#include "game/flow/LevelManger.h"

#include "ads/AdsSequence.h"
#include "game/common/PrefKeys.h"
#include "game/flow/LevelDataFile.h"
#include "platform/core/Engine.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"
#include "platform/image/PictureLoader.h"
#include "platform/store/AsideName.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <string>

namespace sky {

void LevelManger::describe(ComponentDescription<LevelManger>& d) {
    d.field("TotalLevels", &LevelManger::TotalLevels)
        .field("parentFirst", &LevelManger::parentFirst)
        .field("parentSecond", &LevelManger::parentSecond)
        .field("IconTemplate", &LevelManger::IconTemplate)
        .field("zigzag", &LevelManger::zigzag)
        .field("icons", &LevelManger::icons)
        .field("icon", &LevelManger::icon);
    d.operation("MainMenu", &LevelManger::MainMenu)
        .operation("Reset", &LevelManger::Reset)
        .operation("LevelCompleted", &LevelManger::LevelCompleted)
        .operation("Completed", &LevelManger::Completed);
}

void LevelManger::onCreate() {
    MakeSingleton();
    wireSceneButtons();
    if (zigzag) InitializeLevel();
    if (icons) InitializeIcon();
    InitializVariables();
}

// A later entry into the scene brings another manager: it still builds the scene's grid, then
// goes at the end of the frame.
void LevelManger::MakeSingleton() {
    ins.keepFirst(*this);
}

// Every later entry into the scene brings its own manager, removed again at the end of that
// frame, so calls wired to it in the scene data would find it gone. The scene's buttons named
// after the manager's button operations call the shared manager instead.
void LevelManger::wireSceneButtons() {
    callSharedFrom("MainMenu", &LevelManger::MainMenu);
    callSharedFrom("Reset", &LevelManger::Reset);
}

void LevelManger::callSharedFrom(std::string_view buttonName, void (LevelManger::*operation)()) {
    Button* button = sceneButton(buttonName);
    if (!button) return;
    button->addListener([operation] {
        if (LevelManger* shared = ins.get()) (shared->*operation)();
    });
}

// Only the scene just loaded: objects kept from earlier scenes may hold buttons of the same name.
Button* LevelManger::sceneButton(std::string_view name) const {
    Button* found = nullptr;
    engine().forEachObject([&](SceneObject& candidate) {
        if (candidate.name() == name && !candidate.root().survivesSceneChanges())
            found = candidate.getComponent<Button>();
        return found == nullptr;
    });
    return found;
}

void LevelManger::InitializeLevel() {
    buildGrid(parentFirst.get(), parentSecond.get(), 0.7f);
}

void LevelManger::InitializeIcon() {
    buildGrid(parentFirst.get(), parentFirst.get(), 1.f);
}

void LevelManger::buildGrid(SceneObject* oddParent, SceneObject* evenParent, float scale) {
    for (int level = 1; level <= TotalLevels; ++level) {
        SceneObject* copy = engine().instantiate(*IconTemplate);
        if (!copy) return; // logged; every further copy would fail the same way
        copy->setParent(level % 2 == 1 ? oddParent : evenParent, true);
        copy->transform().setLocalScale(glm::vec3(scale));
        // The icon reads its level number back from its name.
        copy->setName(std::to_string(level));
    }
}

void LevelManger::InitializVariables() {
    Load();
    IsGameStartedFirstTime = data ? data->getIsGameStartedFirstTime() : true;
    if (IsGameStartedFirstTime) {
        startAfresh(false);
        // A file that could not be read stays for a later session; this one plays on in memory.
        if (!fileLeftAlone_) {
            Save();
            Load();
        }
    } else {
        Stars = data->getStars();
        highScore = data->getHighScore();
        Levels = data->getLevels();
        IsGameStartedFirstTime = data->getIsGameStartedFirstTime();
    }
    computeCurrentLevel();
}

void LevelManger::startAfresh(bool flagToStore) {
    Stars.assign(levelCount(), 0);
    IsGameStartedFirstTime = flagToStore;
    highScore = 0;
    Levels.assign(levelCount(), false);
    Levels[0] = true;
    data = LevelData(Stars, highScore, Levels, IsGameStartedFirstTime);
}

std::filesystem::path LevelManger::dataFile() const {
    const DataDirectory* directory = engine().service<DataDirectory>();
    return directory ? directory->path() / "LevelData.dat" : std::filesystem::path();
}

void LevelManger::Load() {
    const std::filesystem::path file = dataFile();
    if (file.empty()) return;
    const FileRead read = readWholeFile(file);
    if (read.status == FileRead::Status::Missing) return;
    if (read.status == FileRead::Status::Unreadable) {
        leaveFileAlone(read.error);
        return;
    }
    LevelDataFile::Decoded decoded = LevelDataFile::decode(read.bytes);
    switch (decoded.content) {
    case LevelDataFile::Content::Record:
        fitToLevels(decoded.record);
        data = std::move(decoded.record);
        break;
    case LevelDataFile::Content::NullRecord:
        data.reset();
        break;
    case LevelDataFile::Content::Unreadable:
        keepDamagedAside(file, read.bytes);
        break;
    }
}

// A retry, in this session or the next, may well read the file (a passing I/O error, a
// permission put right), so it must not be replaced by the fresh progress played meanwhile.
void LevelManger::leaveFileAlone(const std::string& why) {
    fileLeftAlone_ = true;
    log().error("LevelManger: " + why +
                "; the progress file is left as it is and this session plays on progress it does not save");
}

// The file was read and holds no progress the game knows; whatever it holds is kept in a file of
// its own beside it before a fresh start replaces it.
void LevelManger::keepDamagedAside(const std::filesystem::path& file,
                                   const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return; // nothing to keep: an empty file is what a save without a record leaves
    const std::filesystem::path aside = freeAsideName(file);
    if (aside.empty() || !replaceFileAtomically(aside, bytes)) {
        leaveFileAlone(file.string() + ": is damaged and could not be kept aside");
        return;
    }
    log().warning("LevelManger: " + file.string() + " is damaged; its bytes are kept in " + aside.string() +
                  " and the progress starts afresh");
}

// A file written when the game had fewer levels: the added levels come locked and without stars,
// so the icons never read past the arrays. Longer arrays stay as stored.
void LevelManger::fitToLevels(LevelData& record) const {
    std::vector<std::int32_t> stars = record.getStars();
    std::vector<bool> levels = record.getLevels();
    stars.resize(std::max(stars.size(), levelCount()), 0);
    levels.resize(std::max(levels.size(), levelCount()), false);
    levels[0] = true;
    record.setStars(std::move(stars));
    record.setLevels(std::move(levels));
}

void LevelManger::Save() {
    const std::filesystem::path file = dataFile();
    if (file.empty()) return;
    if (fileLeftAlone_) {
        log().warning("LevelManger: the level progress is not saved: the progress file could not be read");
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (data) {
        data->setStars(Stars);
        data->setHighScore(highScore);
        data->setLevels(Levels);
        data->setIsGameStartedFirstTime(IsGameStartedFirstTime);
        bytes = LevelDataFile::encode(*data);
    }
    // The player is never told; a failed replace leaves the previous file in place.
    if (!replaceFileAtomically(file, bytes))
        log().error("LevelManger: the level progress could not be saved");
}

void LevelManger::MainMenu() {
    engine().loadScene("MainMenu");
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowInterstitialAds(0);
}

void LevelManger::Reset() {
    startAfresh(true);
    computeCurrentLevel();
    Save();
    // The stored flag makes the next set-up start afresh. This manager lives on, and its later
    // saves must not carry the flag along: each further set-up would wipe the levels won since.
    IsGameStartedFirstTime = false;
    engine().reloadActiveScene();
}

void LevelManger::LevelCompleted(int star) {
    if (currentLevel < TotalLevels) {
        const PrefStore* prefs = engine().service<PrefStore>();
        recordWin(prefs ? prefs->getInt(PrefKeys::Complete) : 0, star);
    }
    engine().reloadActiveScene();
}

void LevelManger::Completed(int star) {
    if (currentLevel < TotalLevels) {
        log().info(std::to_string(currentLevel));
        recordWin(currentLevel, star);
    }
    engine().reloadActiveScene();
}

// Winning level n opens level n + 1. A number outside the arrays (a damaged "Complete" key)
// records nothing, and says so.
void LevelManger::recordWin(int level, int star) {
    const int lastRecorded = std::min(static_cast<int>(Levels.size()) - 1, static_cast<int>(Stars.size()));
    if (level < 1 || level > lastRecorded) {
        log().warning("LevelManger: the win of level " + std::to_string(level) +
                      " is not recorded: a win is recorded for levels 1 to " + std::to_string(lastRecorded) +
                      ", each opening the next");
        return;
    }
    Levels[static_cast<std::size_t>(level)] = true;
    Stars[static_cast<std::size_t>(level - 1)] = star;
    computeCurrentLevel();
    Save();
}

void LevelManger::computeCurrentLevel() {
    for (std::size_t k = 0; k < Levels.size(); ++k)
        if (Levels[k]) currentLevel = static_cast<int>(k) + 1;
}

std::size_t LevelManger::levelCount() const {
    return static_cast<std::size_t>(std::max(TotalLevels, 1));
}

} // namespace sky
