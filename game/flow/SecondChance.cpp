#include "game/flow/SecondChance.h"

#include "ads/AdsSequence.h"
#include "game/flow/GamePlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"
#include "platform/kits/HeroController.h"

namespace sky {

void SecondChance::describe(ComponentDescription<SecondChance>&) {}

void SecondChance::onEnable() {
    handler_ = AdsSequence::onRewardedVideoAdCompletedEvent.add(
        [completed = completed_] { completed->fetch_add(1); });
}

void SecondChance::onDisable() {
    AdsSequence::onRewardedVideoAdCompletedEvent.remove(handler_);
}

// A video watched elsewhere (or two finishing in one frame) has nothing more to revive: the
// reward belongs to the lost level in front of the player.
void SecondChance::onUpdate() {
    if (completed_->exchange(0) == 0) return;
    grant();
}

void SecondChance::grant() {
    GamePlay* play = GamePlay::ins.get();
    SceneObject* failed = play ? play->WinFailed.get() : nullptr;
    if (!failed || !failed->activeInHierarchy()) {
        log().info("Rewarded video watched with no lost level to continue");
        return;
    }
    HeroController* hero = play->player ? play->player->getComponent<HeroController>() : nullptr;
    if (hero) hero->revive();
    // The game goes on as from Resume: a pause pressed as the hero fell is still up under the
    // loss window, and the level must not run behind it.
    engine().time().timeScale = 1.f;
    showObject(play->WinFailed, false);
    showObject(play->WinPause, false);
    for (const Ref<SceneObject>* shown : {&play->WinMain, &play->WinControls, &play->MiniMap})
        showObject(*shown, true);
    SceneObject* music = engine().findByName("Music");
    if (AudioSource* source = music ? music->getComponent<AudioSource>() : nullptr) source->play();
    log().info("Second chance: the hero is back with full health");
}

} // namespace sky
