#pragma once

namespace sky {

/// The names of the game's stored preferences, all in one place. Stored values outlive every
/// version of the game, so a key, once shipped, keeps its name.
struct PrefKeys {
    /// The level being played, counted from 1 (integer).
    static constexpr const char* CurrentLevel = "CurrentLevel";
    /// The level last started from the grid, recorded as won when the level is won (integer).
    static constexpr const char* Complete = "Complete";
    /// The score of every level won so far (integer).
    static constexpr const char* TotalScore = "TotalScore";
};

} // namespace sky
