#pragma once

#include "tests/game/flow/FlowTestSupport.h"

#include "game/GameComponents.h"
#include "game/flow/Levels.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace sky::test {

inline constexpr float kFrame = 1.f / 60.f;
inline const fs::path kShippedData = SKYBRAWL_SOURCE_DIR "/data";

/// How an icon looks: which of its parts are shown and whether it can be clicked.
struct IconLook {
    bool locked = true;
    bool clickable = false;
    bool numberShown = false;
    bool marker = false;
    int stars = 0;

    bool operator==(const IconLook&) const = default;
};

inline void PrintTo(const IconLook& look, std::ostream* os) {
    *os << (look.locked ? "locked" : "open") << (look.clickable ? " clickable" : "")
        << (look.numberShown ? " number" : "") << (look.marker ? " marker" : "") << " stars " << look.stars;
}

inline const IconLook kLocked{};
inline const IconLook kCurrent{false, true, true, true, 0};
inline IconLook won(int stars) {
    return {false, true, true, false, stars};
}

/// The shipped level-selection scene, with the manager's designer-set values changed where a
/// test asks, next to small "MainMenu" and "Loading" scenes, so that the loads they start can be
/// seen. Resources are the shipped ones.
class LevelSelectionFixture : public ::testing::Test {
  protected:
    void SetUp() override { log().clear(); }

    void writeGameData(const nlohmann::json& managerValues = nlohmann::json::object()) {
        const fs::path root = gameData.path();
        fs::create_directories(root / "scenes");
        fs::create_directory_symlink(kShippedData / "resources", root / "resources");
        std::ofstream(root / "scenes.json") << R"({"scenes": ["MainMenu", "LevelSelection", "Loading"]})";
        std::ofstream(root / "scenes/MainMenu.json") << R"({"objects": [{"name": "Menu"}]})";
        std::ofstream(root / "scenes/Loading.json") << R"({"objects": [{"name": "Spinner"}]})";
        nlohmann::json scene =
            nlohmann::json::parse(std::ifstream(kShippedData / "scenes/LevelSelection.json"));
        for (auto& object : scene["objects"])
            for (auto& component : object["components"])
                if (component["type"] == "LevelManger") component.update(managerValues);
        std::ofstream(root / "scenes/LevelSelection.json") << scene.dump();
    }

    /// Starts the game in the level selection of this data folder; no frame has run yet.
    void launch(const fs::path& data) {
        RuntimeOptions options;
        options.gameData = data;
        options.persistentData = dataDir.path();
        options.registerComponents = registerGameComponents;
        runtime = std::make_unique<Runtime>(options);
        ASSERT_TRUE(runtime->start("LevelSelection"));
    }

    /// Starts the game in the level selection and runs the frame in which the icons start.
    void start(const nlohmann::json& managerValues = nlohmann::json::object()) {
        if (!fs::exists(gameData.path() / "scenes.json")) writeGameData(managerValues);
        launch(gameData.path());
        frame();
    }

    void frame() { runtime->frame(kFrame); }
    void store(const LevelData& record) const {
        writeBytes(progressFile(dataDir.path()), LevelDataFile::encode(record));
    }
    [[nodiscard]] Engine& engine() const { return runtime->engine(); }
    [[nodiscard]] LevelManger& shared() const { return *LevelManger::ins; }

    [[nodiscard]] SceneObject* icon(int level) const {
        const std::string column = level % 2 == 1 ? "parentFirst" : "parentSecond";
        return engine().findByPath("Canvas/LevelGrid/" + column + "/" + std::to_string(level));
    }

    [[nodiscard]] IconLook look(int level) const {
        SceneObject* root = icon(level);
        if (!root) return {true, true, true, true, -1}; // no icon matches nothing
        const auto shown = [&](const std::string& path) { return root->findPath(path)->activeSelf(); };
        int stars = 0;
        for (const auto& star : root->child("Stars")->children())
            stars += star->activeSelf() ? 1 : 0;
        return {shown("LockIcon"), root->child("btn")->getComponent<Button>()->interactable, shown("LevelNo"),
                shown("CurrentLevel"), stars};
    }

    [[nodiscard]] std::vector<IconLook> looks(int total) const {
        std::vector<IconLook> all;
        for (int level = 1; level <= total; ++level)
            all.push_back(look(level));
        return all;
    }

    [[nodiscard]] int iconCount() const { return static_cast<int>(engine().findComponents<Levels>().size()); }
    /// A button of the level-selection screen, by its name.
    [[nodiscard]] Button& button(const std::string& name) const {
        return *engine().findByPath("Canvas/" + name)->getComponent<Button>();
    }
    [[nodiscard]] int sceneLoads(const std::string& name) const {
        return log().count("Scene loaded: " + name);
    }

    TempDir gameData;
    TempDir dataDir;
    std::unique_ptr<Runtime> runtime;
};

} // namespace sky::test
