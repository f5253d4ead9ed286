#pragma once

#include "tests/game/flow/FlowTestSupport.h"

#include "platform/nrbf/ClassObject.h"
#include "platform/nrbf/Writer.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace sky::test {

struct DamagedFile {
    std::string name;
    Bytes bytes;
    /// NullRecord for a well-formed stream whose root is null; Unreadable for all the others.
    LevelDataFile::Content content = LevelDataFile::Content::Unreadable;
};

inline void PrintTo(const DamagedFile& file, std::ostream* os) {
    *os << file.name;
}

inline nrbf::ClassObject levelObject(std::vector<nrbf::Member> members) {
    return {LevelDataFile::className, LevelDataFile::libraryName, std::move(members)};
}

/// The members of progress(5, 2) as a general class object holds them.
inline std::vector<nrbf::Member> levelMembers() {
    const LevelData record = progress(5, 2);
    return {{"Stars", record.getStars()},
            {"highScore", record.getHighScore()},
            {"Levels", record.getLevels()},
            {"IsGameStartedFirstTime", record.getIsGameStartedFirstTime()}};
}

/// A copy of `bytes` with the four bytes at the first occurrence of `pattern`, offset by `skip`,
/// replaced by `value` (little-endian).
inline Bytes patchInt32(Bytes bytes, const Bytes& pattern, std::size_t skip, std::int32_t value) {
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (at == bytes.end()) throw std::runtime_error("pattern not in the reference file");
    const auto offset = static_cast<std::size_t>(at - bytes.begin()) + skip;
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + static_cast<std::size_t>(i)) =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    return bytes;
}

inline Bytes withHugeClassNameLength(Bytes bytes) {
    const Bytes name = {9, 'L', 'e', 'v', 'e', 'l', 'D', 'a', 't', 'a'};
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    if (at == bytes.end()) throw std::runtime_error("class name not in the reference file");
    // A 7-bit length prefix declaring 2^31 - 1 bytes.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0x07};
    *at = huge[0];
    bytes.insert(at + 1, huge.begin() + 1, huge.end());
    return bytes;
}

/// Progress files that hold no usable record, each of which the store must treat as absent.
/// `truncate` names the reference file cut at every byte.
inline std::vector<DamagedFile> damagedFiles(const std::vector<std::string>& truncate) {
    using nrbf::Member;
    const Bytes reference = referenceFile("five-levels-two-open.dat");
    // Header (root id 1, no headers, version 1.0), a null object, MessageEnd.
    const Bytes nullRoot = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 10, 11};
    // The Int32 array record of five entries: record type, object id 3, length 5.
    const Bytes starsArray = {15, 3, 0, 0, 0, 5, 0, 0, 0};
    const Bytes memberCount = {'L', 'e', 'v', 'e', 'l', 'D', 'a', 't', 'a', 4, 0, 0, 0};

    std::vector<Member> wrongType = levelMembers();
    wrongType[1].value = true;
    std::vector<Member> nullArray = levelMembers();
    nullArray[0].value = nrbf::NullArray{nrbf::PrimitiveType::Int32};
    std::vector<Member> missing = levelMembers();
    missing.pop_back();
    std::vector<Member> extra = levelMembers();
    extra.push_back({"lastLevel", 2});
    nrbf::ClassObject otherClass = levelObject(levelMembers());
    otherClass.className = "LevelInfo";
    nrbf::ClassObject otherLibrary = levelObject(levelMembers());
    otherLibrary.libraryName = "Brawler, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    Bytes trailing = reference;
    trailing.push_back(0);

    std::vector<DamagedFile> files = {
        {"empty", {}},
        {"text", {'3', ',', '0', '\n'}},
        {"null root", nullRoot, LevelDataFile::Content::NullRecord},
        {"wrong class", nrbf::write(otherClass)},
        {"wrong library", nrbf::write(otherLibrary)},
        {"highScore not an Int32", nrbf::write(levelObject(wrongType))},
        {"null Stars array", nrbf::write(levelObject(nullArray))},
        {"member missing", nrbf::write(levelObject(missing))},
        {"member added", nrbf::write(levelObject(extra))},
        {"trailing byte", trailing},
        {"huge array length", patchInt32(reference, starsArray, 5, 0x7FFFFFFF)},
        {"negative array length", patchInt32(reference, starsArray, 5, -1)},
        {"huge member count", patchInt32(reference, memberCount, 9, 0x7FFFFFFF)},
        {"huge class name length", withHugeClassNameLength(reference)},
    };
    for (const std::string& name : truncate) {
        const Bytes full = referenceFile(name);
        for (std::size_t size = 0; size < full.size(); ++size)
            files.push_back({name + " cut at " + std::to_string(size),
                             Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size))});
    }
    return files;
}

} // namespace sky::test
