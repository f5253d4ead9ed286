/*
 * Writes settings files and loads them, checking the defaults for missing fields, the error text
 * for malformed ones, and how a starting audio player copes with a bad file. The first two go
 * straight through a resource loader, where an error reaches the test as an exception; the last
 * goes through a whole scene, where it ends up in the log.
 */
#include "tests/support/WorldFixture.h"

#include "game/common/GameSettingsLoader.h"
#include "platform/core/Log.h"
#include "platform/data/DataError.h"

namespace sky {
namespace {

class GameSettingsTest : public fixtures::WorldFixture {
  protected:
    // Builds a new Resources for each call, so a second load in the same test reads the new text
    // and not a cached asset. The returned pointer keeps the settings alive after that loader is
    // gone.
    std::shared_ptr<const GameSettings> load(const std::string& text) {
        data.write("resources/GameSettings.json", text);
        Resources resources(data.path() / "resources", registry);
        return resources.get<GameSettings>("GameSettings");
    }
    ComponentRegistry registry;
};

TEST_F(GameSettingsTest, MissingFieldsHaveTheValuesOfANewAsset) {
    const auto fresh = load("{}");
    EXPECT_EQ(fresh->timeScale, 1.f);
    EXPECT_EQ(fresh->framerate, 60);
    EXPECT_FLOAT_EQ(fresh->MusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(fresh->SFXVolume, 0.9f);

    const auto some = load(R"({"SFXVolume": 0.5, "framerate": 30})");
    EXPECT_EQ(some->timeScale, 1.f);
    EXPECT_EQ(some->framerate, 30);
    EXPECT_FLOAT_EQ(some->MusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(some->SFXVolume, 0.5f);
}

TEST_F(GameSettingsTest, AMalformedAssetFailsTheLoadSayingWhere) {
    // Keys are case sensitive: musicVolume is refused as unknown although MusicVolume is a field.
    const std::pair<const char*, std::string> cases[] = {
        {R"({"framerate": 29.97})",
         "resources/GameSettings.json: framerate: expected a whole number, found 29.97"},
        {R"({"MusicVolume": "loud"})",
         "resources/GameSettings.json: MusicVolume: expected a number, found \"loud\""},
        {R"({"musicVolume": 1})", "resources/GameSettings.json: unknown key 'musicVolume'"},
        {"[1, 2]", "resources/GameSettings.json: expected an object"},
    };
    for (const auto& [text, message] : cases) {
        try {
            (void)load(text);
            ADD_FAILURE() << text << " loaded";
        } catch (const DataError& e) {
            // The expected message is a std::string, so this compares the text and not two
            // pointers.
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST_F(GameSettingsTest, AMalformedAssetCountsAsMissingForThePlayer) {
    // The scene's start reads this file, so it must be written first.
    data.write("resources/GameSettings.json", R"({"SFXVolume": "half"})");
    data.write("scenes/Sound.json",
               R"({"objects": [{"name": "P", "components": [{"type": "AudioPlayer"}]}]})");
    start("Sound");
    EXPECT_TRUE(log().contains("Resource 'GameSettings' could not be loaded: resources/GameSettings.json: "
                               "SFXVolume: expected a number, "
                               "found \"half\""));
}

} // namespace
} // namespace sky
