/*
 * Prepares a level as the component is created: settings first, then the sound player, then a
 * delayed call that starts the music. The player made by createPlayer is kept in audioplayer,
 * which PlayMusic later reads.
 */
#include "game/world/LevelInit.h"

#include "game/common/AudioPlayer.h"
#include "game/common/GameSettingsLoader.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"

namespace sky {

namespace {
constexpr float kMusicDelaySeconds = 1.f;
} // namespace

void LevelInit::onCreate() {
    applySettings();
    if (!engine().findComponent<AudioPlayer>() && createAudioPlayer) createPlayer();
    // The name is the one describe registers for the method.
    if (playMusic && createAudioPlayer) schedule("PlayMusic", kMusicDelaySeconds);
}

// Without the asset, the engine keeps the time scale and frame rate it already had.
void LevelInit::applySettings() {
    if (auto* resources = engine().service<Resources>())
        settings = resources->tryGet<GameSettings>("GameSettings");
    if (!settings) return;
    engine().time().timeScale = settings->timeScale;
    engine().time().targetFrameRate = settings->framerate;
}

void LevelInit::createPlayer() {
    auto* resources = engine().service<Resources>();
    auto playerTemplate = resources ? resources->tryGet<ObjectTemplate>("AudioPlayer") : nullptr;
    // A missing template leaves audioplayer empty, and PlayMusic then returns without a sound.
    if (playerTemplate)
        audioplayer = engine().instantiate(*playerTemplate, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
}

void LevelInit::PlayMusic() {
    if (!audioplayer) return;
    if (auto* player = audioplayer->getComponent<AudioPlayer>()) player->playMusic(LevelMusic);
}

void LevelInit::describe(ComponentDescription<LevelInit>& d) {
    d.field("LevelMusic", &LevelInit::LevelMusic)
        .field("playMusic", &LevelInit::playMusic)
        .field("createAudioPlayer", &LevelInit::createAudioPlayer);
    d.operation("PlayMusic", &LevelInit::PlayMusic);
}

} // namespace sky
