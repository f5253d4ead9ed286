#pragma once

#include "tests/game/flow/FlowTestSupport.h"

#include "game/GameComponents.h"
#include "game/flow/Levels.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "tests/support/GameDataFolder.h"
#include "tests/support/TestRuntime.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace sky::test {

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
    void writeGameData(const nlohmann::json& managerValues = nlohmann::json::object()) const {
        gameData.linkFrom(kShippedData, "resources");
        gameData.write("scenes.json", R"({"scenes": ["MainMenu", "LevelSelection", "Loading"]})");
        gameData.write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
        gameData.write("scenes/Loading.json", R"({"objects": [{"name": "Spinner"}]})");
        nlohmann::json scene =
            nlohmann::json::parse(std::ifstream(kShippedData / "scenes/LevelSelection.json"));
        for (auto& object : scene["objects"])
            for (auto& component : object["components"])
                if (component["type"] == "LevelManger") component.update(managerValues);
        gameData.write("scenes/LevelSelection.json", scene.dump());
    }
    /// The shipped data as it is.
    void linkShippedData() const {
        for (const char* part : {"scenes.json", "scenes", "resources"})
            gameData.linkFrom(kShippedData, part);
    }

    /// Starts the game in the level selection; no frame has run yet.
    void launch() { ASSERT_TRUE(runtime.start("LevelSelection")); }

    /// Starts the game in the level selection and runs the frame in which the icons start.
    void start(const nlohmann::json& managerValues = nlohmann::json::object()) {
        if (!fs::exists(gameData.path() / "scenes.json")) writeGameData(managerValues);
        launch();
        runtime.frames(1);
    }

    void store(const LevelData& record) const {
        writeBytes(progressFile(runtime.persistentData()), LevelDataFile::encode(record));
    }
    [[nodiscard]] LevelManger& shared() const { return *LevelManger::ins; }

    [[nodiscard]] SceneObject* icon(int level) {
        const std::string column = level % 2 == 1 ? "parentFirst" : "parentSecond";
        return runtime.engine().findByPath("Canvas/LevelGrid/" + column + "/" + std::to_string(level));
    }

    [[nodiscard]] IconLook look(int level) {
        SceneObject* root = icon(level);
        if (!root) return {true, true, true, true, -1}; // no icon matches nothing
        const auto shown = [&](const std::string& path) { return root->findPath(path)->activeSelf(); };
        int stars = 0;
        for (const auto& star : root->child("Stars")->children())
            stars += star->activeSelf() ? 1 : 0;
        return {shown("LockIcon"), root->child("btn")->getComponent<Button>()->interactable, shown("LevelNo"),
                shown("CurrentLevel"), stars};
    }

    [[nodiscard]] std::vector<IconLook> looks(int total) {
        std::vector<IconLook> all;
        for (int level = 1; level <= total; ++level)
            all.push_back(look(level));
        return all;
    }

    [[nodiscard]] int iconCount() {
        return static_cast<int>(runtime.engine().findComponents<Levels>().size());
    }
    /// A button of the level-selection screen, by its name.
    [[nodiscard]] Button& button(const std::string& name) {
        return *runtime.engine().findByPath("Canvas/" + name)->getComponent<Button>();
    }
    [[nodiscard]] int sceneLoads(const std::string& name) const {
        return log().count("Scene loaded: " + name);
    }

    fixtures::GameDataFolder gameData;
    fixtures::TestRuntime runtime{
        {.gameData = gameData.path(), .registerComponents = registerGameComponents}};
};

} // namespace sky::test
