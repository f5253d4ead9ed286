#include "platform/nrbf/LayoutReader.h"
#include "platform/nrbf/Reader.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using namespace sky::nrbf;

constexpr MemberLayout members[] = {
    {"Stars", {BinaryType::PrimitiveArray, PrimitiveType::Int32}},
    {"highScore", {BinaryType::Primitive, PrimitiveType::Int32}},
    {"Levels", {BinaryType::PrimitiveArray, PrimitiveType::Boolean}},
    {"IsGameStartedFirstTime", {BinaryType::Primitive, PrimitiveType::Boolean}},
};
constexpr ClassLayout layout{"LevelData", "Skybrawl, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
                             members};

template <class T> const T* memberValue(const ClassObject& object, std::string_view name) {
    const Member* member = object.find(name);
    return member ? std::get_if<T>(&member->value) : nullptr;
}

/// The general reader's object as the layout's record: exactly its members, of its types, arrays
/// present. Empty when it is not one.
struct Record {
    const std::vector<std::int32_t>* stars;
    const std::int32_t* highScore;
    const std::vector<bool>* levels;
    const bool* flag;

    explicit Record(const ClassObject& object)
        : stars(memberValue<std::vector<std::int32_t>>(object, "Stars")),
          highScore(memberValue<std::int32_t>(object, "highScore")),
          levels(memberValue<std::vector<bool>>(object, "Levels")),
          flag(memberValue<bool>(object, "IsGameStartedFirstTime")) {
        if (object.members.size() != std::size(members)) stars = nullptr;
    }
    [[nodiscard]] bool present() const { return stars && highScore && levels && flag; }
    [[nodiscard]] bool sameAs(const LayoutReader& reader) const {
        return *stars == reader.int32Array(0) && *highScore == reader.int32(1) &&
               *levels == reader.booleanArray(2) && *flag == reader.boolean(3);
    }
};

} // namespace

// Any bytes must read without a crash, and the fixed-layout reader must take exactly what the
// general reader takes as the record (it refuses the other member lists and null arrays that
// the general reader leaves to its caller), with the same values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    LayoutReader reader(bytes, layout);
    const ReadStatus status = reader.read();
    const ReadResult general = read(bytes, {std::string(layout.className), std::string(layout.libraryName)});
    const Record record(general.object);
    const bool generalRecord = general.status == ReadStatus::Ok && record.present();
    if ((status == ReadStatus::NullRoot) != (general.status == ReadStatus::NullRoot)) std::abort();
    if ((status == ReadStatus::Ok) != generalRecord) std::abort();
    if (status == ReadStatus::Ok && !record.sameAs(reader)) std::abort();
    return 0;
}
