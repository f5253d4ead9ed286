/*
 * Drives the main menu and its dialogs through operations that describe registers by name, next to
 * the fields it exposes. On start it restores normal time speed, matches the sound toggle to the
 * current listener volume and hides both dialogs. Leaving takes two steps: Exit opens RateWind,
 * either answer there swaps it for ExitWind, and only ExitNow asks the engine to quit. VolumeTrig
 * holds the toggle's state, and the button picture has to change together with it.
 */
#include "game/flow/GameStart.h"

#include "ads/AdsSequence.h"
#include "game/common/GlobalAudioPlayer.h"
#include "game/flow/StorePage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/image/PictureLoader.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace sky {

void GameStart::describe(ComponentDescription<GameStart>& d) {
    d.field("RateWind", &GameStart::RateWind).field("ExitWind", &GameStart::ExitWind);
    d.field("VolumeButton", &GameStart::VolumeButton);
    d.field("VolumeOn", &GameStart::VolumeOn).field("VolumeOff", &GameStart::VolumeOff);
    d.operation("PlayLevel", &GameStart::PlayLevel).operation("Rate", &GameStart::Rate);
    d.operation("More", &GameStart::More).operation("Exit", &GameStart::Exit);
    d.operation("RateLater", &GameStart::RateLater).operation("RateNow", &GameStart::RateNow);
    d.operation("ExitNow", &GameStart::ExitNow).operation("ExitLater", &GameStart::ExitLater);
    d.operation("Volume_Button", &GameStart::Volume_Button).operation("PlaySound", &GameStart::PlaySound);
}

void GameStart::onStart() {
    engine().time().timeScale = 1.f;
    // The listener volume outlives the menu while this toggle starts afresh: align the toggle
    // with the sound, so that entering the menu with the sound off shows it off.
    const AudioSystem* audio = engine().service<AudioSystem>();
    // Without an audio service the toggle counts as on.
    VolumeTrig = !audio || audio->listenerVolume() > 0.f;
    // Only the off picture is set here; when the sound is on, the button keeps the picture it
    // already has.
    if (!VolumeTrig) showVolumePicture(VolumeOff);
    showObject(ExitWind, false);
    showObject(RateWind, false);
}

void GameStart::onUpdate() {
    const Input* input = engine().service<Input>();
    if (input && input->keyHeld("Escape")) Exit();
}

void GameStart::PlaySound() {
    GlobalAudioPlayer::PlaySFX("ButtonSound");
}

void GameStart::PlayLevel() {
    PlaySound();
    engine().loadScene("LevelSelection");
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowInterstitialAds(0);
}

void GameStart::Rate() {
    PlaySound();
    openStorePage(engine(), "/store/apps/details", "package.id");
}

void GameStart::More() {
    PlaySound();
    openStorePage(engine(), "/store/apps/dev", "developer.id");
}

void GameStart::Exit() {
    PlaySound();
    showObject(RateWind, true);
    showObject(ExitWind, false);
}

void GameStart::RateLater() {
    PlaySound();
    showObject(RateWind, false);
    showObject(ExitWind, true);
}

void GameStart::RateNow() {
    PlaySound();
    openStorePage(engine(), "/store/apps/details", "package.id");
    showObject(ExitWind, true);
    showObject(RateWind, false);
}

void GameStart::ExitNow() {
    PlaySound();
    engine().requestQuit();
}

void GameStart::ExitLater() {
    PlaySound();
    showObject(ExitWind, false);
}

// The old state picks both the new volume and the picture: if it was on, the volume becomes 0 and
// VolumeOff is shown. Without an audio service the toggle and picture still flip.
void GameStart::Volume_Button() {
    PlaySound();
    const bool wasOn = VolumeTrig;
    VolumeTrig = !wasOn;
    if (AudioSystem* audio = engine().service<AudioSystem>()) audio->setListenerVolume(wasOn ? 0.f : 1.f);
    showVolumePicture(wasOn ? VolumeOff : VolumeOn);
}

// Does nothing when the button is unset or has no Image component.
void GameStart::showVolumePicture(const std::shared_ptr<const Picture>& picture) {
    Image* image = VolumeButton ? VolumeButton->getComponent<Image>() : nullptr;
    if (image) image->sprite = picture;
}

} // namespace sky
