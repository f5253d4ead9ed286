#pragma once

#include "game/flow/LevelData.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sky {

/// The progress file's content: one LevelData record in the binary object stream format,
/// as the game's module names it.
class LevelDataFile {
  public:
    static constexpr const char* className = "LevelData";
    static constexpr const char* libraryName =
        "Skybrawl, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    enum class Content {
        Record,     ///< `record` holds what the file stores.
        NullRecord, ///< The file is well formed and stores no record.
        Unreadable, ///< Missing, damaged, or not a LevelData record.
    };

    struct Decoded {
        Content content = Content::Unreadable;
        LevelData record;
    };

    /// The file's bytes, allocated once.
    [[nodiscard]] static std::vector<std::uint8_t> encode(const LevelData& data);
    /// Untrusted bytes are fine: anything but exactly a LevelData record is Unreadable. That takes
    /// its four members with their types and both arrays present: a null array would leave the
    /// icons nothing to read, so such a record counts as damaged.
    [[nodiscard]] static Decoded decode(std::span<const std::uint8_t> bytes);
};

} // namespace sky
