#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace sky {

/// The stored level progress: stars and open flags per level (index = level number - 1), the
/// high score, and whether the next set-up of a progress manager starts the progress afresh.
class LevelData {
  public:
    LevelData() = default;
    LevelData(std::vector<std::int32_t> stars, std::int32_t highScore, std::vector<bool> levels,
              bool isGameStartedFirstTime);

    void setStars(std::vector<std::int32_t> stars) { Stars = std::move(stars); }
    [[nodiscard]] const std::vector<std::int32_t>& getStars() const { return Stars; }
    void setHighScore(std::int32_t value) { highScore = value; }
    [[nodiscard]] std::int32_t getHighScore() const { return highScore; }
    void setLevels(std::vector<bool> levels) { Levels = std::move(levels); }
    [[nodiscard]] const std::vector<bool>& getLevels() const { return Levels; }
    void setIsGameStartedFirstTime(bool value) { IsGameStartedFirstTime = value; }
    [[nodiscard]] bool getIsGameStartedFirstTime() const { return IsGameStartedFirstTime; }

    bool operator==(const LevelData&) const = default;

  private:
    // Declaration order is the member order of the stored file.
    std::vector<std::int32_t> Stars;
    std::int32_t highScore = 0;
    std::vector<bool> Levels;
    bool IsGameStartedFirstTime = false;
};

} // namespace sky
