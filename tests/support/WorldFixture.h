#pragma once

#include "game/GameComponents.h"
#include "platform/audio/SilentAudioOutput.h"
#include "tests/support/GameDataFolder.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky::fixtures {

/// The game on a small data folder of the test's own. Sounds are made here: "Sounds/A" and
/// "Sounds/B" last 1 s, "Sounds/Short" 0.5 s and "Sounds/Long" 2 s. The settings asset has a
/// time scale of 0.5, and the "AudioPlayer" template a "Music" entry. Frames are 0.125 s, so
/// game time adds up exactly.
class WorldFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        data.write("scenes.json",
                   R"({"scenes": ["Loading", "MainScene", "Sound", "Other", "Level", "Viewer"]})");
        data.writeSound("Sounds/A", 1.0);
        data.writeSound("Sounds/B", 1.0);
        data.writeSound("Sounds/Short", 0.5);
        data.writeSound("Sounds/Long", 2.0);
        data.write("resources/GameSettings.json",
                   R"({"timeScale": 0.5, "framerate": 30, "MusicVolume": 0.625, "SFXVolume": 0.75})");
        data.write("resources/AudioPlayer.json", R"({"name": "AudioPlayer", "components": [
            {"type": "AudioSource"},
            {"type": "AudioPlayer", "AudioList": [{"name": "Music", "volume": 0.5, "clip": ["Sounds/Long"]}]}]})");
    }

    void start(const std::string& scene) { EXPECT_TRUE(runtime.start(scene)); }

    SceneObject* find(const std::string& name) { return runtime.engine().findByName(name, true); }
    int countNamed(const std::string& name) {
        int n = 0;
        runtime.engine().forEachObject([&](SceneObject& o) {
            n += o.name() == name;
            return true;
        });
        return n;
    }
    const SilentAudioOutput& output() {
        return dynamic_cast<const SilentAudioOutput&>(runtime->audio().output());
    }
    /// The clips playing, oldest first.
    std::vector<std::string> playing() {
        std::vector<std::string> names;
        for (const auto& v : output().voices())
            names.push_back(v.voice.clip->name);
        return names;
    }
    const SilentAudioOutput::VoiceState& voice(std::size_t index) { return output().voices().at(index); }

    GameDataFolder data;
    TestRuntime runtime{
        {.gameData = data.path(), .registerComponents = registerGameComponents, .frameSeconds = kFrame}};
};

} // namespace sky::fixtures
