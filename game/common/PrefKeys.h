#pragma once

#include <array>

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
    /// The ad identifiers of the last successful fetch of the ad configuration, slot n under
    /// "ID_n" (texts).
    static constexpr std::array<const char*, 15> AdIds = {"ID_0",  "ID_1",  "ID_2",  "ID_3",  "ID_4",
                                                          "ID_5",  "ID_6",  "ID_7",  "ID_8",  "ID_9",
                                                          "ID_10", "ID_11", "ID_12", "ID_13", "ID_14"};
    // The cross-promotion pop-up keeps four entries per promoted game, each under its prefix
    // followed by the game's position in decimal ("ImageName_0").
    /// The game's store link (text).
    static constexpr const char* StoreLink = "storeLink";
    /// The link of the game's picture (text).
    static constexpr const char* ImageLink = "imgLink";
    /// The file name of the game's cached picture in the data directory (text).
    static constexpr const char* ImageName = "ImageName_";
    /// 1 once the game's pop-up was pressed (integer).
    static constexpr const char* ImageClick = "Imageclick_";
};

} // namespace sky
