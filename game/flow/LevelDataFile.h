#pragma once

#include "game/flow/LevelData.h"
#include "platform/nrbf/ClassObject.h"

#include <cstdint>
#include <optional>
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

    [[nodiscard]] static std::vector<std::uint8_t> encode(const LevelData& data);
    /// Untrusted bytes are fine: anything that is not exactly a LevelData record is Unreadable.
    [[nodiscard]] static Decoded decode(std::span<const std::uint8_t> bytes);

    [[nodiscard]] static nrbf::ClassObject toObject(const LevelData& data);
    /// The record held by the object; nullopt unless it has LevelData's four members with their
    /// types and both arrays present.
    [[nodiscard]] static std::optional<LevelData> fromObject(const nrbf::ClassObject& object);
};

} // namespace sky
