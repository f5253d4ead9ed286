#pragma once

#include "game/GameComponents.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace sky::fixtures {

/// A small game data folder of the test's own, in a temporary directory, and a runtime on it.
/// Sounds are made here: "Sounds/A" and "Sounds/B" last 1 s, "Sounds/Short" 0.5 s and
/// "Sounds/Long" 2 s. The settings asset has a time scale of 0.5, and the "AudioPlayer" template
/// a "Music" entry. Frames are 0.125 s, so game time adds up exactly.
class WorldFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        log().clear();
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "resources" / "Sounds");
        write("scenes.json", R"({"scenes": ["Loading", "MainScene", "Sound", "Other", "Level", "Viewer"]})");
        writeWav("Sounds/A", 1.0);
        writeWav("Sounds/B", 1.0);
        writeWav("Sounds/Short", 0.5);
        writeWav("Sounds/Long", 2.0);
        write("resources/GameSettings.json",
              R"({"timeScale": 0.5, "framerate": 30, "MusicVolume": 0.625, "SFXVolume": 0.75})");
        write("resources/AudioPlayer.json", R"({"name": "AudioPlayer", "components": [
            {"type": "AudioSource"},
            {"type": "AudioPlayer", "AudioList": [{"name": "Music", "volume": 0.5, "clip": ["Sounds/Long"]}]}]})");
    }
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(root);
    }

    void write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
    void copyShipped(const std::string& file) {
        std::filesystem::create_directories((root / file).parent_path());
        std::filesystem::copy(std::filesystem::path(SKYBRAWL_SOURCE_DIR) / "data" / file, root / file,
                              std::filesystem::copy_options::recursive);
    }
    /// A mono 16-bit file at 1000 frames a second.
    void writeWav(const std::string& path, double seconds) {
        const auto dataBytes = static_cast<std::uint32_t>(seconds * 1000) * 2;
        std::vector<std::uint8_t> b;
        auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
        auto u32 = [&b](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&b](std::uint16_t v) {
            b.push_back(static_cast<std::uint8_t>(v));
            b.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        tag("RIFF");
        u32(36 + dataBytes);
        tag("WAVE");
        tag("fmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(1000);
        u32(2000);
        u16(2);
        u16(16);
        tag("data");
        u32(dataBytes);
        b.resize(b.size() + dataBytes, 0);
        std::ofstream(root / "resources" / (path + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

    Runtime& start(const std::string& scene) {
        RuntimeOptions o;
        o.gameData = root;
        o.persistentData = root / "persistent";
        o.registerComponents = registerGameComponents;
        runtime = std::make_unique<Runtime>(o);
        EXPECT_TRUE(runtime->start(scene));
        return *runtime;
    }
    Engine& engine() { return runtime->engine(); }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            runtime->frame(kFrame);
    }

    SceneObject* find(const std::string& name) { return engine().findByName(name, true); }
    int countNamed(const std::string& name) {
        int n = 0;
        engine().forEachObject([&](SceneObject& o) {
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

    static std::string testName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "-" + info->name();
    }

    std::filesystem::path root = std::filesystem::temp_directory_path() / ("skybrawl-world-" + testName());
    std::unique_ptr<Runtime> runtime;
};

} // namespace sky::fixtures
