/*
 * Builds a complete progress record in one step, moving both by-value vectors into the members
 * rather than copying them again.
 */
#include "game/flow/LevelData.h"

namespace sky {

LevelData::LevelData(std::vector<std::int32_t> stars, std::int32_t highScore, std::vector<bool> levels,
                     bool isGameStartedFirstTime)
    : Stars(std::move(stars)), highScore(highScore), Levels(std::move(levels)),
      IsGameStartedFirstTime(isGameStartedFirstTime) {}

} // namespace sky
