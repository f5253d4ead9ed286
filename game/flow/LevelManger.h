#pragma once

#include "game/common/SingletonSlot.h"
#include "game/flow/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/image/Picture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class Button;

/// The level progress: which levels are open and their stars, kept in the progress file of the
/// data directory. The first manager set up is shared across scenes; it builds the level grid
/// of its scene and records won levels.
class LevelManger : public Component {
  public:
    /// The shared manager; absent until the first one is set up.
    static inline SingletonSlot<LevelManger> ins;
    /// The record last created or read from the file.
    std::optional<LevelData> data;
    int TotalLevels = 6;
    Ref<SceneObject> parentFirst;
    Ref<SceneObject> parentSecond;
    std::shared_ptr<const ObjectTemplate> IconTemplate;
    std::vector<std::int32_t> Stars;
    std::int32_t highScore = 0;
    std::vector<bool> Levels;
    bool IsGameStartedFirstTime = false;
    /// Number of the highest open level; 0 until first computed.
    int currentLevel = 0;
    bool zigzag = false;
    bool icons = false;
    std::vector<std::shared_ptr<const Picture>> icon;

    void MakeSingleton();
    /// The two-column grid: odd levels under parentFirst, even ones under parentSecond.
    void InitializeLevel();
    /// The picture grid: every level under parentFirst.
    void InitializeIcon();
    void InitializVariables();
    void Load();
    void Save();
    void MainMenu();
    void Reset();
    /// Records the level last started (the "Complete" preference) as won, then reloads the scene.
    void LevelCompleted(int star);
    /// Records the highest open level as won, then reloads the scene.
    void Completed(int star);

    /// The progress file; empty when the engine has no data directory.
    [[nodiscard]] std::filesystem::path dataFile() const;

    static void describe(ComponentDescription<LevelManger>& d);

  protected:
    void onCreate() override;

  private:
    void wireSceneButtons();
    void callSharedFrom(std::string_view buttonName, void (LevelManger::*operation)());
    [[nodiscard]] Button* sceneButton(std::string_view name) const;
    void buildGrid(SceneObject* oddParent, SceneObject* evenParent, float scale);
    void startAfresh(bool flagToStore);
    void fitToLevels(LevelData& record) const;
    void leaveFileAlone(const std::string& why);
    void keepDamagedAside(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
    void recordWin(int level, int star);
    void computeCurrentLevel();
    [[nodiscard]] std::size_t levelCount() const;

    /// The progress file exists but could not be read: it is never saved over by this manager.
    bool fileLeftAlone_ = false;
};

} // namespace sky
