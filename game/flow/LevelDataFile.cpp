/*
 * Converts a LevelData record to and from the bytes of the progress file. One constant layout
 * serves both directions: encode pairs it with the values by position, while decode checks the
 * bytes against it and fetches members by enum index. The enum, the layout table and the value
 * list must therefore keep the same order.
 */
#include "game/flow/LevelDataFile.h"

#include "platform/nrbf/ClassLayout.h"
#include "platform/nrbf/LayoutReader.h"
#include "platform/nrbf/Writer.h"

#include <functional>

namespace sky {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// The record's members in declaration order, which is their order in the file.
enum Member : std::size_t { stars, highScore, levels, isGameStartedFirstTime };

constexpr nrbf::MemberLayout members[] = {
    {"Stars", {BinaryType::PrimitiveArray, PrimitiveType::Int32}},
    {"highScore", {BinaryType::Primitive, PrimitiveType::Int32}},
    {"Levels", {BinaryType::PrimitiveArray, PrimitiveType::Boolean}},
    {"IsGameStartedFirstTime", {BinaryType::Primitive, PrimitiveType::Boolean}},
};

constexpr nrbf::ClassLayout layout{LevelDataFile::className, LevelDataFile::libraryName, members};

} // namespace

std::vector<std::uint8_t> LevelDataFile::encode(const LevelData& data) {
    // These views refer to the vectors inside data. Levels goes by reference because a
    // std::vector<bool> packs its bits and cannot be viewed as a span of bool.
    const nrbf::ValueView values[] = {std::span<const std::int32_t>(data.getStars()), data.getHighScore(),
                                      std::cref(data.getLevels()), data.getIsGameStartedFirstTime()};
    return nrbf::write(layout, values);
}

LevelDataFile::Decoded LevelDataFile::decode(std::span<const std::uint8_t> bytes) {
    nrbf::LayoutReader reader(bytes, layout);
    switch (reader.read()) {
    case nrbf::ReadStatus::NullRoot:
        return {Content::NullRecord, {}};
    case nrbf::ReadStatus::Refused:
        // A default Decoded already has Unreadable as its content.
        return {};
    case nrbf::ReadStatus::Ok:
        break;
    }
    return {Content::Record, LevelData(reader.int32Array(stars), reader.int32(highScore),
                                       reader.booleanArray(levels), reader.boolean(isGameStartedFirstTime))};
}

} // namespace sky
