/*
 * Runs small sound and lifetime components in a scene written by the fixture, and checks which
 * clips are heard, where they are placed and when their objects go. Each test starts that scene,
 * steps the runtime, then reads the scene's objects and the voices held by the audio output. The
 * scene has to be written before it is started, which SetUp takes care of.
 */
#include "tests/support/WorldFixture.h"

#include "game/world/HitSounds.h"
#include "platform/core/Log.h"

namespace sky {
namespace {

class SoundHelpersTest : public fixtures::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        data.write("scenes/Sound.json", R"({"objects": [
            {"name": "AudioPlayer", "components": [
                {"type": "AudioSource"},
                {"type": "AudioPlayer", "AudioList": [{"name": "Short", "clip": ["Sounds/Short"]}]}]},
            {"name": "Mine", "position": [3, 0, 0], "components": [{"type": "PlaySFXOnStart", "sfx": "Short"}]},
            {"name": "Dud", "components": [{"type": "PlaySFXOnStart", "sfx": ""}]},
            {"name": "Spark", "components": [{"type": "TimeToLive", "LifeTime": 0.25}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 5, -10], "components": [{"type": "AudioListener"}]},
            {"name": "Hero", "position": [1, 0, 1], "components": [
                {"type": "HitSounds", "RPunch": "Sounds/A", "LPunch": "Sounds/B", "RKick": "Sounds/Short"}]}
        ]})");
    }
};

TEST_F(SoundHelpersTest, PlaySFXOnStartPlaysUnderItsObjectWhichTakesTheSoundAlong) {
    start("Sound");
    runtime.frames(1);
    SceneObject* mine = find("Mine");
    // The sound is looked up as a child of its object, so destroying the parent further down has
    // to take both the child and its voice.
    SceneObject* sound = mine->child("Short");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->transform().position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(playing(), (std::vector<std::string>{"Sounds/Short"}));
    runtime.engine().destroy(*mine);
    runtime.frames(1);
    EXPECT_EQ(find("Short"), nullptr);
    EXPECT_TRUE(playing().empty());
    EXPECT_FALSE(log().contains("no sfx found with name: "));
}

TEST_F(SoundHelpersTest, TimeToLiveRemovesItsObjectAfterItsLifeTimeOfGameTime) {
    start("Sound");
    // The object may still exist at exactly its lifetime of 0.25 seconds, and must be gone by 0.5.
    runtime.run(0.25f);
    EXPECT_NE(find("Spark"), nullptr);
    runtime.run(0.25f);
    EXPECT_EQ(find("Spark"), nullptr);
}

TEST_F(SoundHelpersTest, HitSoundsPlayEachClipOnceAtTheCameraAtFullVolume) {
    start("Sound");
    // Switched off before the first frame, so its own start sound never joins the list of voices
    // checked below.
    find("Mine")->setActive(false);
    runtime.frames(1); // the listener takes its place on the camera
    auto* hits = find("Hero")->getComponent<HitSounds>();
    for (const char* event : {"RightPunch", "LeftPunch", "Kick"})
        ASSERT_TRUE(runtime->registry().invoke(*hits, event));
    EXPECT_EQ(playing(), (std::vector<std::string>{"Sounds/A", "Sounds/B", "Sounds/Short"}));
    // Full volume for a fully placed voice relies on the listener being where the sound is. Had
    // the clips played at the hero, at (1, 0, 1), distance could have lowered them.
    for (const auto& v : output().voices()) {
        EXPECT_EQ(output().effectiveVolume(v), 1.f);
        EXPECT_EQ(v.voice.spatialBlend, 1.f);
    }
    int atCamera = 0;
    runtime.engine().forEachObject([&](SceneObject& o) {
        // Adds one for each match; returning true keeps the walk going over the remaining objects.
        atCamera += o.name() == "PointSound" && o.transform().position() == glm::vec3(0, 5, -10);
        return true;
    });
    EXPECT_EQ(atCamera, 3);
    runtime.run(1.f); // real time: the sounds and their objects are gone
    EXPECT_EQ(find("PointSound"), nullptr);
}

} // namespace
} // namespace sky
