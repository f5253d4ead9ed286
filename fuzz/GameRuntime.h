#pragma once

#include "FuzzScratch.h"
#include "game/GameComponents.h"
#include "platform/runtime/Runtime.h"

#include <filesystem>
#include <utility>

namespace sky::fuzz {

/// The options of a runtime with the game's components, for the targets that build scene objects:
/// game data from `gameData`, progress and preferences in the scratch folder.
inline RuntimeOptions gameRuntimeOptions(std::filesystem::path gameData) {
    RuntimeOptions options;
    options.gameData = std::move(gameData);
    options.persistentData = FuzzScratch::path() / "persistent";
    options.registerComponents = registerGameComponents;
    return options;
}

} // namespace sky::fuzz
