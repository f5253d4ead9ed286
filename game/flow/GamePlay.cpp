/*
 * Runs one level from scene creation to win or failure. onCreate picks the level, activates its
 * object, places bike and hero on tagged markers, counts the enemies and attaches to the kit
 * events; onStart then resets the time scale and opens either the hint or the controls. Enemy
 * deaths raise countEnemies until onUpdate starts the win sequence, while a hero's death or a bike
 * crash starts the failure sequence. Both sequences are coroutines that hide the display, wait,
 * add points to the stored total and open a result window; the button methods resume play or load
 * a scene.
 */
#include "game/flow/GamePlay.h"

#include "ads/AdsSequence.h"
#include "game/common/GlobalAudioPlayer.h"
#include "game/common/PrefKeys.h"
#include "game/flow/LevelManger.h"
#include "game/flow/StorePage.h"
#include "platform//data/ComponentDescription.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/BikeController.h"
#include "platform/kits/KitEvents.h"
#include "platform/kits/MiniMap.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace sky {

/// A level entry in scene data: {"item": PATH, "hasBike": BOOL, "level_instruction": TEXT}.
template <> struct FieldCodec<GamePlay::Level> {
    // Declared ahead of describe, because the specialisation has to be known before the levels
    // field first makes use of it.
    static void read(const nlohmann::json& j, LoadContext& c, GamePlay::Level& out);
};

// The GamePlay created last. The kit listeners reach the level through it instead of capturing
// this, and test it before use.
Ref<GamePlay> GamePlay::ins;

namespace {
// Small but not zero: at this scale one second of game time takes about 1010 real seconds.
constexpr float kPausedTimeScale = 0.00099f;
constexpr int kWinBonus = 500;

/// The bytes of the UTF-8 character that starts at `from`; a stray or cut-short byte counts as
/// one character of its own, so a damaged text still types to its end.
std::size_t characterLength(const std::string& text, std::size_t from) {
    const auto lead = static_cast<unsigned char>(text[from]);
    // The lead byte gives the length: 0xC3 in the pair 0xC3 0xA9 gives 2. ASCII and stray
    // continuation bytes (0x80 to 0xBF) are below 0xC0 and give 1.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Must come before the loop, which would otherwise read past the end of a text cut short
    // inside a character.
    if (from + length > text.size()) return 1;
    // Every following byte must carry the top bits 10. In 0xE2 0x41 0x42 the second byte does not,
    // so 0xE2 counts alone and 0x41 starts the next character.
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[from + i]) & 0xC0) != 0x80) return 1;
    return length;
}

/// By hand: the texts are a digit or two, shorter than a call to compare them.
bool sameText(const std::string& text, const char* chars, std::size_t length) {
    if (text.size() != length) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] != chars[i]) return false;
    return true;
}
} // namespace

// The texts are the names by which fields and operations are known outside the class, so they have
// to stay as they are when a member is renamed.
void GamePlay::describe(ComponentDescription<GamePlay>& d) {
    d.field("levels", &GamePlay::levels).field("player", &GamePlay::player).field("bike", &GamePlay::bike);
    d.field("playerBikeDropPos", &GamePlay::playerBikeDropPos).field("miniMap", &GamePlay::miniMap);
    d.field("WinLevelUp", &GamePlay::WinLevelUp).field("WinFailed", &GamePlay::WinFailed);
    d.field("WinPause", &GamePlay::WinPause).field("WinControls", &GamePlay::WinControls);
    d.field("WinMain", &GamePlay::WinMain).field("WinHint", &GamePlay::WinHint);
    d.field("WinLvlUpRate", &GamePlay::WinLvlUpRate).field("MiniMap", &GamePlay::MiniMap);
    d.field("txt_cmplt", &GamePlay::txt_cmplt).field("txt_total", &GamePlay::txt_total);
    d.field("txt_LvlUp", &GamePlay::txt_LvlUp).field("txt_LvlFail", &GamePlay::txt_LvlFail);
    d.field("txt_Hint", &GamePlay::txt_Hint);
    d.field("eventSwitchPlayer", &GamePlay::eventSwitchPlayer)
        .field("eventSwitchBike", &GamePlay::eventSwitchBike);
    d.operation("Pause", &GamePlay::Pause).operation("Resume", &GamePlay::Resume);
    d.operation("Restart", &GamePlay::Restart).operation("Home", &GamePlay::Home);
    d.operation("NextLevel", &GamePlay::NextLevel)
        .operation("MarkLevelCompleted", &GamePlay::MarkLevelCompleted);
    d.operation("Rate", &GamePlay::Rate).operation("CancelRate", &GamePlay::CancelRate);
    d.operation("LvlUpRate", &GamePlay::LvlUpRate).operation("Ok", &GamePlay::Ok);
    d.operation("PlaySound", &GamePlay::PlaySound).operation("LevelUp", &GamePlay::LevelUp);
    d.operation("LevelFail", &GamePlay::LevelFail).operation("SwitchToBike", &GamePlay::SwitchToBike);
    d.operation("SwitchToPlayer", &GamePlay::SwitchToPlayer);
    d.operation("UtarJaniWaliPosition", &GamePlay::UtarJaniWaliPosition);
    d.operation("UpdateMapTarget", &GamePlay::UpdateMapTarget);
}

// Creation ---------------------------------------------------------------------------------

void GamePlay::onCreate() {
    ins = this;
    // The order matters from here on: the number selects the level object to activate, and the
    // markers and enemies are looked up by tag only after that object is active and the other
    // levels are not.
    readCurrentLevel();
    showCurrentLevelOnly();
    log().info("Level : " + std::to_string(indexLevel));
    placeBike();
    placeHero();
    // Counted once. An enemy added later does not raise the total that onUpdate compares with.
    totalEnemies = static_cast<int>(engine().findAllWithTag("Enemy").size());
    listenToTheKits();
}

void GamePlay::readCurrentLevel() {
    const PrefStore* prefs = engine().service<PrefStore>();
    // Without a store the number is 0, which fails the range test and so ends as level 1.
    indexLevel = prefs ? prefs->getInt(PrefKeys::CurrentLevel) : 0;
    // Levels count from 1: with ten entries, 1 to 10 pass while 0 and 11 fall back to 1. An empty
    // list also ends with 1, which is why the users of currentLevel test levels.empty() first.
    if (indexLevel >= 1 && indexLevel <= static_cast<int>(levels.size())) return;
    // A number no level grid writes (a damaged store, or the scene started on its own):
    // play the first level rather than index outside the levels.
    log().warning("CurrentLevel " + std::to_string(indexLevel) +
                  " is not a level of this scene; playing level 1");
    indexLevel = 1;
}

void GamePlay::showCurrentLevelOnly() {
    // All levels are hidden before the current one is shown, so an object listed in two entries
    // still ends up active when one of them is current.
    for (const Level& level : levels)
        if (level.item) level.item->setActive(false);
    if (!levels.empty() && currentLevel().item) currentLevel().item->setActive(true);
}

void GamePlay::placeBike() {
    // The bike is placed from level 3 on, and only if the entry has hasBike. On level 2 the flag
    // has no effect and the bike keeps the state the scene gave it.
    if (indexLevel < 3 || levels.empty() || !currentLevel().hasBike || !bike) return;
    SceneObject* marker = engine().findWithTag("BikePos");
    if (!marker) return;
    bikePos = marker;
    bike->transform().setPosition(marker->transform().position());
    bike->transform().setRotation(marker->transform().rotation());
    // Activated last, so that the bike is already standing on its marker when it becomes active.
    bike->setActive(true);
}

void GamePlay::placeHero() {
    SceneObject* marker = engine().findWithTag("Position");
    if (!marker || !player) {
        log().error("The level has no active start marker tagged Position");
        return;
    }
    pos = marker;
    player->transform().setPosition(marker->transform().position());
    player->transform().setRotation(marker->transform().rotation());
}

void GamePlay::listenToTheKits() {
    KitEvents* events = engine().service<KitEvents>();
    if (!events) return;
    events->onEnemyDied(*this, [](SceneObject& enemy) {
        // Counts only what the lookup for totalEnemies could have counted: the death of an object
        // with another tag must not bring the win closer.
        if (!ins || !enemy.compareTag("Enemy")) return;
        ++ins->countEnemies;
        if (ins->miniMap) ins->miniMap->removeMarker(enemy);
    });
    events->onHeroDied(*this, [] {
        if (ins) ins->LevelFail();
    });
    events->onBikeCrashed(*this, [] {
        if (!ins) return;
        // Thrown off, the hero is on foot: the map follows it again, as after getting off.
        ins->UpdateMapTarget(true);
        ins->LevelFail();
    });
    // The bike may be unset or have no BikeController, and then no crash sound is installed. The
    // handler captures nothing, so it does not depend on this component's lifetime.
    if (BikeController* controller = bike ? bike->getComponent<BikeController>() : nullptr)
        controller->crashSound = [] { GlobalAudioPlayer::PlaySFX("BikeCrash"); };
}

// Start and every frame --------------------------------------------------------------------

void GamePlay::onStart() {
    // ILevelFailed leaves the scale at 0 and Restart does not touch it, so a level has to set
    // normal speed itself when it starts.
    engine().time().timeScale = 1.f;
    const PrefStore* prefs = engine().service<PrefStore>();
    _totalScore = prefs ? prefs->getInt(PrefKeys::TotalScore) : 0;
    _lvlScore = 0;
    for (const Ref<SceneObject>* window : {&WinLvlUpRate, &WinLevelUp, &WinFailed, &WinPause, &WinHint})
        showObject(*window, false);
    if (txt_total) txt_total->text = std::to_string(totalEnemies);
    const std::string instruction = levels.empty() ? "" : currentLevel().level_instruction;
    // Without an instruction the controls appear at once; with one, showing them is left to Ok,
    // which closes the hint.
    if (instruction.empty()) {
        showObject(WinControls, true);
        return;
    }
    showObject(WinHint, true);
    startRoutine(Wait_String(instruction));
}

/// Shows the count, written only when it differs from what the text shows.
void GamePlay::showCount(Text& text) {
    // The digits are rebuilt only when the count has changed. std::to_chars returns the end of
    // what it wrote, so subtracting the start gives the length, 2 for a count of 12; it writes no
    // terminating zero, so the length has to be kept.
    if (countEnemies != digitsOf_) {
        digitsOf_ = countEnemies;
        digitsLength_ = static_cast<std::uint8_t>(
            std::to_chars(digits_, digits_ + sizeof digits_, countEnemies).ptr - digits_);
    }
    // Compares with the text itself, not with the last count, so a text changed elsewhere is put
    // right on the next update.
    if (!sameText(text.text, digits_, digitsLength_)) text.text.assign(digits_, digitsLength_);
}

void GamePlay::onUpdate() {
    if (Text* shown = txt_cmplt.get()) showCount(*shown);
    // The count stays at or above the total after the win, so isComplete is what keeps the
    // sequence from starting again on every frame. With a total of 0, a count of 0 already passes.
    if (countEnemies < totalEnemies || isComplete) return;
    log().info("Level complete");
    isComplete = true;
    startRoutine(ILevelUp());
}

// Sequences --------------------------------------------------------------------------------

void GamePlay::hideDisplay() {
    showObject(WinMain, false);
    showObject(WinControls, false);
    showObject(MiniMap, false);
}

void GamePlay::stopMusic() {
    // Looks for the object name that AudioPlayer gives its music, so no reference to the player is
    // needed.
    SceneObject* music = engine().findByName("Music");
    if (AudioSource* source = music ? music->getComponent<AudioSource>() : nullptr) source->stop();
}

void GamePlay::awardPoints(int bonus) {
    PrefStore* prefs = engine().service<PrefStore>();
    // A score stored near the largest number stays there instead of wrapping round to below zero.
    const std::int64_t sum = std::int64_t{_totalScore} + _lvlScore + bonus;
    // For example, 2147483600 plus 500 is computed in 64 bits and held at 2147483647.
    const int total = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
    // After a successful write the total is read back, so it matches what the store holds. With no
    // store or a failed write, the new total lives only in this component.
    if (prefs && prefs->setInt(PrefKeys::TotalScore, total))
        _totalScore = prefs->getInt(PrefKeys::TotalScore);
    else
        _totalScore = total;
}

Routine GamePlay::ILevelUp() {
    co_await waitSeconds(1.5f);
    hideDisplay();
    stopMusic();
    GlobalAudioPlayer::PlaySFX("LevelUp");
    co_await waitSeconds(2.f);
    // Levels 3, 5, 7 and so on stop at the rating window without points; CancelRate or LvlUpRate
    // then continues with ILevelUpRate. Levels 1, 2, 4 and 6 go straight on to the bonus.
    if (indexLevel % 2 == 1 && indexLevel != 1) {
        showObject(WinLvlUpRate, true);
        co_return;
    }
    awardPoints(kWinBonus);
    log().info("Level Up");
    // Shows the points of this level, not the stored total: a level score of 0 reads as 500.
    if (txt_LvlUp) txt_LvlUp->text = std::to_string(_lvlScore + kWinBonus);
    showObject(WinLevelUp, true);
}

// The rest of the win for levels that stopped at the rating window. ILevelUp returned there before
// awarding anything, so the bonus is not given twice.
Routine GamePlay::ILevelUpRate() {
    co_await waitSeconds(0.5f);
    awardPoints(kWinBonus);
    if (txt_LvlUp) txt_LvlUp->text = std::to_string(_lvlScore + kWinBonus);
    showObject(WinLevelUp, true);
}

Routine GamePlay::ILevelFailed() {
    // Waits in real time, so the failure sequence keeps its pace even if the game is paused
    // meanwhile.
    co_await waitRealSeconds(0.5f);
    hideDisplay();
    stopMusic();
    GlobalAudioPlayer::PlaySFX("LevelFail");
    co_await waitRealSeconds(1.5f);
    // Game time stands still from here, behind the result window, so a waitSeconds started now
    // would not end until the scale is raised again.
    engine().time().timeScale = 0.f;
    // No bonus on failure: only the level's own score is added to the total.
    awardPoints(0);
    log().info("Level Fail");
    if (txt_LvlFail) txt_LvlFail->text = std::to_string(_lvlScore);
    showObject(WinFailed, true);
}

// The text is taken by value because the routine suspends and outlives its caller: the string in
// onStart is gone before the typing ends.
Routine GamePlay::Wait_String(std::string s) {
    Message = std::move(s);
    if (txt_Hint) txt_Hint->text.clear();
    // The loop has no step of its own, since a character may take one to four bytes and at must
    // land on the start of the next one.
    for (std::size_t at = 0; at < Message.size();) {
        const std::size_t length = characterLength(Message, at);
        if (txt_Hint) txt_Hint->text.append(Message, at, length);
        at += length;
        // One character per 0.05 seconds of game time, so 40 characters take about two seconds,
        // and a pause slows the typing too.
        co_await waitSeconds(0.05f);
    }
}

// Buttons ----------------------------------------------------------------------------------

void GamePlay::PlaySound() {
    GlobalAudioPlayer::PlaySFX("ButtonSound");
}

void GamePlay::Pause() {
    PlaySound();
    engine().time().timeScale = kPausedTimeScale;
    hideDisplay();
    showObject(WinPause, true);
}

void GamePlay::Resume() {
    PlaySound();
    engine().time().timeScale = 1.f;
    showObject(WinPause, false);
    showObject(WinMain, true);
    showObject(WinControls, true);
    showObject(MiniMap, true);
    requestInterstitial(4);
}

void GamePlay::Restart() {
    PlaySound();
    engine().reloadActiveScene();
    requestInterstitial(2);
}

void GamePlay::Home() {
    PlaySound();
    engine().loadScene("MainMenu");
    requestInterstitial(1);
}

void GamePlay::NextLevel() {
    PlaySound();
    MarkLevelCompleted();
    requestInterstitial(1);
}

void GamePlay::MarkLevelCompleted() {
    // LevelSelection is loaded even when no LevelManger exists; the completion is then not
    // reported to anyone.
    if (LevelManger::ins) LevelManger::ins->LevelCompleted(3);
    engine().loadScene("LevelSelection");
}

void GamePlay::Rate() {
    PlaySound();
    openStorePage(engine(), "/store/apps/details", "package.id");
}

void GamePlay::CancelRate() {
    showObject(WinLvlUpRate, false);
    startRoutine(ILevelUpRate());
}

// Differs from CancelRate only in calling Rate first, which plays the sound and opens the store
// page. The points follow whether or not the player rates the game.
void GamePlay::LvlUpRate() {
    Rate();
    showObject(WinLvlUpRate, false);
    startRoutine(ILevelUpRate());
}

void GamePlay::Ok() {
    PlaySound();
    showObject(WinHint, false);
    showObject(WinControls, true);
    requestInterstitial(4);
}

void GamePlay::LevelUp() {
    startRoutine(ILevelUp());
}
void GamePlay::LevelFail() {
    startRoutine(ILevelFailed());
}
void GamePlay::SwitchToBike() {
    eventSwitchBike.invoke();
}
void GamePlay::SwitchToPlayer() {
    eventSwitchPlayer.invoke();
}

void GamePlay::UtarJaniWaliPosition() {
    // With no drop points there is nowhere to set the hero down.
    if (playerBikeDropPos.empty() || !player) return;
    // With three drop points the call is range(0, 3) and the index has to be 0, 1 or 2, so this
    // relies on an exclusive upper bound.
    const int index = engine().random().range(0, static_cast<int>(playerBikeDropPos.size()));
    const Ref<SceneObject>& point = playerBikeDropPos[static_cast<std::size_t>(index)];
    // If the chosen entry is empty the hero stays where he is; no other point is tried.
    if (!point) return;
    player->transform().setPosition(point->transform().position());
    player->transform().setRotation(point->transform().rotation());
}

void GamePlay::UpdateMapTarget(bool isPlayer) {
    if (miniMap) miniMap->target = isPlayer ? player : bike;
}

void GamePlay::requestInterstitial(int placement) {
    // Without an AdsSequence the request is dropped, so the buttons work the same with or without
    // ads.
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowInterstitialAds(placement);
}

// Scene data ---------------------------------------------------------------------------------

void FieldCodec<GamePlay::Level>::read(const nlohmann::json& j, LoadContext& c, GamePlay::Level& out) {
    if (!j.is_object()) wrongShape(c, "a level {item, hasBike, level_instruction}");
    // Keys may come in any order and may be missing, in which case the field keeps the value out
    // came with. A misspelt key throws with its location, so it cannot pass as a missing one.
    for (const auto& [key, value] : j.items()) {
        if (key == "item")
            FieldCodec<Ref<SceneObject>>::read(value, c, out.item);
        else if (key == "hasBike")
            FieldCodec<bool>::read(value, c, out.hasBike);
        else if (key == "level_instruction")
            FieldCodec<std::string>::read(value, c, out.level_instruction);
        else
            throw DataError(c.location() + ": unknown key '" + key + "' of a level");
    }
}

} // namespace sky
