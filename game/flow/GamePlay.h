#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/data/EventList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

class MiniMap;
class Text;

/// Runs the level the player chose in the gameplay scene: switches on its content, places the
/// hero and the bike, types the objective, counts defeated enemies, runs the win and loss
/// sequences and answers the in-game buttons.
class GamePlay : public Component {
  public:
    /// One level of the scene, designer-set.
    struct Level {
        Ref<SceneObject> item;
        bool hasBike = false;
        std::string level_instruction;
    };

    /// The controller of the loaded gameplay scene; replaced by each new one.
    static Ref<GamePlay> ins;

    bool isComplete = false;
    int indexLevel = 1;
    int _totalScore = 0;
    int _lvlScore = 0;
    int countEnemies = 0;
    std::vector<Level> levels;
    Ref<SceneObject> player;
    Ref<SceneObject> bike;
    std::vector<Ref<SceneObject>> playerBikeDropPos;
    Ref<sky::MiniMap> miniMap; // the kit's component; MiniMap below is the on-screen object
    Ref<SceneObject> WinLevelUp, WinFailed, WinPause, WinControls, WinMain, WinHint, WinLvlUpRate, MiniMap;
    Ref<Text> txt_cmplt, txt_total, txt_LvlUp, txt_LvlFail, txt_Hint;
    EventList eventSwitchPlayer;
    EventList eventSwitchBike;
    std::string Message;
    Ref<SceneObject> pos;
    Ref<SceneObject> bikePos;
    int totalEnemies = 0;

    void Pause();
    void Resume();
    void Restart();
    void Home();
    void NextLevel();
    void MarkLevelCompleted();
    void Rate();
    void CancelRate();
    void LvlUpRate();
    void Ok();
    void PlaySound();
    void LevelUp();
    void LevelFail();
    void SwitchToBike();
    void SwitchToPlayer();
    void UtarJaniWaliPosition();
    void UpdateMapTarget(bool isPlayer);

    Routine ILevelUp();
    Routine ILevelUpRate();
    Routine ILevelFailed();
    Routine Wait_String(std::string s);

    static void describe(ComponentDescription<GamePlay>& d);

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    void readCurrentLevel();
    void showCurrentLevelOnly();
    void placeBike();
    void placeHero();
    void listenToTheKits();
    void hideDisplay();
    void stopMusic();
    void awardPoints(int bonus);
    /// An interstitial of that placement number, when the game has an ad controller.
    static void requestInterstitial(int placement);
    [[nodiscard]] const Level& currentLevel() const {
        return levels[static_cast<std::size_t>(indexLevel - 1)];
    }
    void showCount(Text& text);

    // The count's digits, written out again only when the count changes (a few times a level,
    // while the count is shown every frame).
    int digitsOf_ = 0;
    std::uint8_t digitsLength_ = 1;
    char digits_[16] = {'0'};
};

} // namespace sky
