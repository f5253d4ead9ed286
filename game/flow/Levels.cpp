/*
 * Shows one level's icon in the selection grid and starts that level when it is played. The
 * object's name is the level number, which links the icon to its entries in the shared
 * LevelManger's arrays. On start the manager's flags choose the plain or the picture set-up, and
 * both end in showProgress. Play stores the number in the preferences before it loads the next
 * scene.
 */
#include "game/flow/Levels.h"

#include "ads/AdsSequence.h"
#include "game/common/PrefKeys.h"
#include "game/flow/LevelManger.h"
#include "platform//data/ComponentDescription.h"
#include "platform/core/Engine.h"
#include "platform/core/NumberText.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace sky {

void Levels::describe(ComponentDescription<Levels>& d) {
    d.field("btn", &Levels::btn)
        .field("LevelNo", &Levels::LevelNo)
        .field("Stars", &Levels::Stars)
        .field("CurrentLevel", &Levels::CurrentLevel)
        .field("LockIcon", &Levels::LockIcon);
    d.operation("Play", &Levels::Play);
}

void Levels::onStart() {
    // The screen may be entered from a paused or lost level.
    engine().time().timeScale = 1.f;
    const LevelManger* manager = LevelManger::ins.get();
    if (!manager) return;
    if (manager->zigzag) InitializeLevel();
    if (manager->icons) InitializeIcons();
}

void Levels::InitializeLevel() {
    const LevelManger* manager = LevelManger::ins.get();
    if (!manager) return;
    LevelNo->text = object().name();
    showProgress(*manager, levelNumber());
}

void Levels::InitializeIcons() {
    const LevelManger* manager = LevelManger::ins.get();
    if (!manager) return;
    LevelNo->text = object().name();
    const int level = levelNumber();
    Image* image = btn->object().getComponent<Image>();
    // A level beyond the picture list keeps the picture it has: with 4 pictures, level 5 is left
    // unchanged.
    if (image && level >= 1 && level <= static_cast<int>(manager->icon.size()))
        image->sprite = manager->icon[static_cast<std::size_t>(level - 1)];
    showProgress(*manager, level);
}

// Only ever switches things on, so the locked look must be the icon's initial state. A locked
// level simply skips the unlocking block.
void Levels::showProgress(const LevelManger& manager, int level) {
    // Names come from the grid builder; anything else keeps the locked look.
    const int known = static_cast<int>(std::min(manager.Stars.size(), manager.Levels.size()));
    if (level < 1 || level > known) return;
    const auto index = static_cast<std::size_t>(level - 1);
    const int stars = manager.Stars[index];
    Unlock = manager.Levels[index];
    if (Unlock) {
        LockIcon->setActive(false);
        btn->interactable = true;
        LevelNo->object().setActive(true);
    }
    // The highest open level gets the marker instead of stars, even if some are stored for it.
    if (level == manager.currentLevel) {
        CurrentLevel->setActive(true);
        return;
    }
    // Clamping keeps the loop inside the star objects: with 3 objects, a stored 5 lights 3 and a
    // stored -1 lights none.
    const int shown = std::clamp(stars, 0, static_cast<int>(Stars.size()));
    for (int i = 0; i < shown; ++i)
        Stars[static_cast<std::size_t>(i)]->setActive(true);
}

// LevelManger::LevelCompleted later reads the Complete preference to know which level was won.
void Levels::Play() {
    const int level = levelNumber();
    if (PrefStore* prefs = engine().service<PrefStore>()) {
        // A failed write is logged by the store; the level still starts.
        (void)prefs->setInt(PrefKeys::CurrentLevel, level);
        (void)prefs->setInt(PrefKeys::Complete, level);
    }
    engine().loadScene("Loading");
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowInterstitialAds(0);
}

// A name that is not a number gives 0, which showProgress rejects because levels start at 1.
int Levels::levelNumber() const {
    return parseNumberText<int>(object().name()).value_or(0);
}

} // namespace sky
