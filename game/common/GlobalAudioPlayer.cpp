/*
 * Forwards static sound calls to the AudioPlayer held in a Ref, which is tested on each call
 * because the player's object may have been removed since the last one.
 */
#include "game/common/GlobalAudioPlayer.h"

#include "game/common/AudioPlayer.h"

namespace sky {

Ref<AudioPlayer> GlobalAudioPlayer::audioPlayer;

void GlobalAudioPlayer::PlaySFX(const std::string& sfxName) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->playSFX(sfxName);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, glm::vec3 position) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->playSFXAtPosition(sfxName, position);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, glm::vec3 position,
                                          SceneObject* parent) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->playSFXAtPosition(sfxName, position, parent);
}

void GlobalAudioPlayer::PlayMusic(const std::string& musicName) {
    // There is no test for an empty name here, so playMusic still runs and makes a new "Music"
    // object even when no entry matches.
    if (audioPlayer) audioPlayer->playMusic(musicName);
}

} // namespace sky
