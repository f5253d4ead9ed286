#pragma once

#include <cstdint>

namespace sky {

/// The packaged settings asset "GameSettings", read at level start and by the sound player.
/// The initialisers are the values a new asset starts with; they stand for fields the data
/// leaves out.
struct GameSettings {
    float timeScale = 1.0f;
    std::int32_t framerate = 60;
    float MusicVolume = 0.7f;
    float SFXVolume = 0.9f;
};

} // namespace sky
