/*
 * Plays the sounds of AudioList by name. Effects go through the AudioSource on the player's own
 * object, or through a new object placed in the world, while music gets an object of its own.
 * onCreate must run first, since it finds that source and takes the volumes from the settings. The
 * volume set for a sound is its entry's volume times the effect or music volume.
 */
#include "game/common/AudioPlayer.h"

#include "game/common/AudioItemCodec.h"
#include "game/common/GameSettingsLoader.h"
#include "game/common/GlobalAudioPlayer.h"
#include "game/common/TimeToLive.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

namespace {
constexpr float kPositionalMinDistance = 4.f;

void logNotFound(const std::string& name) {
    log().info("no sfx found with name: " + name);
}

// Designer data should give every entry a clip; one without is skipped, not picked from.
bool hasClips(const AudioItem& item) {
    if (!item.clip.empty()) return true;
    log().warning("sfx entry has no clips: " + item.name);
    return false;
}
} // namespace

void AudioPlayer::onCreate() {
    // The player created last is the one reached through GlobalAudioPlayer.
    GlobalAudioPlayer::audioPlayer = this;
    source = object().getComponent<AudioSource>();
    if (auto* resources = engine().service<Resources>())
        settings = resources->tryGet<GameSettings>("GameSettings");
    // Without settings both volumes keep the values they already had.
    if (!settings) return;
    musicVolume = settings->MusicVolume;
    sfxVolume = settings->SFXVolume;
}

void AudioPlayer::onUpdate() {
    // The reference asked once: every ask checks that its target is still there.
    if (AudioSource* playing = source.get(); playing && settings) playing->setVolume(settings->SFXVolume);
}

std::shared_ptr<const AudioClip> AudioPlayer::pickClip(const AudioItem& item) {
    if (!hasClips(item)) return nullptr;
    // The size is passed as the upper bound, so this relies on range() excluding it: three clips
    // must give 0, 1 or 2.
    return item
        .clip[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(item.clip.size())))];
}

void AudioPlayer::playSFX(const std::string& name) {
    bool found = false;
    // The loop does not stop at the first match: each entry with this name plays, and the last one
    // leaves its volume and loop flag on the shared source.
    for (const AudioItem& item : AudioList) {
        if (item.name != name) continue;
        found = true;
        auto clip = pickClip(item);
        if (!clip || !source) continue;
        source->playOneShot(std::move(clip));
        source->setVolume(item.volume * sfxVolume);
        source->setLoop(item.loop);
    }
    if (!found) logNotFound(name);
}

void AudioPlayer::playSFXAtPosition(const std::string& name, glm::vec3 worldPosition, SceneObject* parent) {
    bool found = false;
    const double now = time().gameTime;
    for (AudioItem& item : AudioList) {
        if (item.name != name) continue;
        found = true;
        // With a minimum of 0.5 and a last play at 10.0, a call at 10.3 ends here and one at 10.5
        // plays. The return also skips later entries of the same name.
        if (now - item.lastTimePlayed < double{item.MinTimeBetweenCall}) return;
        // Stamped before a clip is picked, so an entry without clips is held back too and its
        // warning is not repeated on every call.
        item.lastTimePlayed = now;
        auto clip = pickClip(item);
        if (clip) startPositional(item, std::move(clip), worldPosition, parent);
    }
    if (!found) logNotFound(name);
}

void AudioPlayer::playSFXAtPosition(const std::string& name, glm::vec3 worldPosition) {
    playSFXAtPosition(name, worldPosition, &object().root());
}

void AudioPlayer::startPositional(const AudioItem& item, std::shared_ptr<const AudioClip> clip,
                                  glm::vec3 worldPosition, SceneObject* parent) {
    SceneObject& holder = engine().createObject(item.name, parent);
    holder.transform().setPosition(worldPosition);
    auto& sound = holder.addComponent<AudioSource>();
    // Copied, not moved, because the clip's length is still needed below.
    sound.clip = clip;
    sound.spatialBlend = 1.f;
    sound.minDistance = kPositionalMinDistance;
    sound.setVolume(item.volume * sfxVolume);
    if (source) sound.outputGroup = source->outputGroup;
    sound.setLoop(item.loop);
    sound.play();
    // A one-shot's object is given the clip's length as its lifetime; a looping sound gets no such
    // limit.
    if (!item.loop) holder.addComponent<TimeToLive>().LifeTime = static_cast<float>(clip->lengthSeconds());
}

void AudioPlayer::playMusic(const std::string& name) {
    SceneObject& holder = engine().createObject("Music");
    music = &holder;
    auto& sound = holder.addComponent<AudioSource>();
    for (const AudioItem& item : AudioList) {
        if (item.name != name || !hasClips(item)) continue;
        sound.clip = item.clip.front();
        // Music loops whatever the entry's own flag says.
        sound.setLoop(true);
        sound.setVolume(item.volume * musicVolume);
        sound.play();
    }
}

void AudioPlayer::describe(ComponentDescription<AudioPlayer>& d) {
    d.field("AudioList", &AudioPlayer::AudioList)
        .field("musicVolume", &AudioPlayer::musicVolume)
        .field("sfxVolume", &AudioPlayer::sfxVolume);
}

} // namespace sky
