#include "game/flow/LevelDataFile.h"

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace sky {

namespace {

constexpr std::size_t memberCount = 4;

template <class T> const T* memberValue(const nrbf::ClassObject& object, std::string_view name) {
    const nrbf::Member* member = object.find(name);
    return member ? std::get_if<T>(&member->value) : nullptr;
}

} // namespace

std::vector<std::uint8_t> LevelDataFile::encode(const LevelData& data) {
    return nrbf::write(toObject(data));
}

LevelDataFile::Decoded LevelDataFile::decode(std::span<const std::uint8_t> bytes) {
    const nrbf::ReadResult result = nrbf::read(bytes, {className, libraryName});
    if (result.status == nrbf::ReadStatus::NullRoot) return {Content::NullRecord, {}};
    if (result.status != nrbf::ReadStatus::Ok) return {};
    std::optional<LevelData> record = fromObject(result.object);
    if (!record) return {};
    return {Content::Record, std::move(*record)};
}

nrbf::ClassObject LevelDataFile::toObject(const LevelData& data) {
    return {className,
            libraryName,
            {{"Stars", data.getStars()},
             {"highScore", data.getHighScore()},
             {"Levels", data.getLevels()},
             {"IsGameStartedFirstTime", data.getIsGameStartedFirstTime()}}};
}

std::optional<LevelData> LevelDataFile::fromObject(const nrbf::ClassObject& object) {
    const auto* stars = memberValue<std::vector<std::int32_t>>(object, "Stars");
    const auto* highScore = memberValue<std::int32_t>(object, "highScore");
    const auto* levels = memberValue<std::vector<bool>>(object, "Levels");
    const auto* firstTime = memberValue<bool>(object, "IsGameStartedFirstTime");
    // A null array would leave the icons nothing to read, so such a record counts as damaged.
    if (object.members.size() != memberCount || !stars || !highScore || !levels || !firstTime)
        return std::nullopt;
    return LevelData(*stars, *highScore, *levels, *firstTime);
}

} // namespace sky
