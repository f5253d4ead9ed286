#pragma once

#include "platform/nrbf/ByteReader.h"
#include "platform/nrbf/ClassLayout.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/StreamRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace sky::nrbf {

/// Reads a stream that must hold exactly one instance of a class known in advance, without
/// building a general object: names are compared where they lie, and the arrays are decoded
/// only when asked for, straight into the caller's vectors.
///
/// It accepts what `read` accepts with the layout's class and library expected, and refuses
/// in addition: a member list other than the layout's (in any order, each member of its
/// declared type) and a null array member. Untrusted input is fine, and no allocation is made
/// for an ordinary stream; the bookkeeping is in place.
class LayoutReader {
  public:
    /// The most members a layout may have.
    static constexpr std::size_t maxMembers = 8;

    /// Throws std::length_error when the layout has more than maxMembers members. The reader
    /// refers to `bytes` and `layout` until it is gone.
    LayoutReader(std::span<const std::uint8_t> bytes, const ClassLayout& layout);

    /// Reads the stream, once.
    [[nodiscard]] ReadStatus read();
    /// Why the stream was refused.
    [[nodiscard]] const std::string& reason() const { return reason_; }

    // After an Ok read, the value of the layout's member at `member`. Asking for a member as
    // another type than the layout's throws std::logic_error.
    [[nodiscard]] std::int32_t int32(std::size_t member) const;
    [[nodiscard]] bool boolean(std::size_t member) const;
    [[nodiscard]] std::vector<std::int32_t> int32Array(std::size_t member) const;
    [[nodiscard]] std::vector<bool> booleanArray(std::size_t member) const;

  private:
    // Slots and arrays are set as they are used rather than cleared up front: an ordinary read is
    // short enough for clearing all of them to show.
    struct Slot {
        bool seen;
        std::int32_t value; ///< An Int32 or Boolean primitive, or the id of the array referenced.
        std::size_t array;  ///< Index into arrays_ once references are resolved.
    };
    struct Array {
        std::int32_t id;
        PrimitiveType element;
        std::span<const std::uint8_t> elements;
    };
    /// Library ids as they are declared, with whether the name is the layout's. Ordinary streams
    /// declare one; the rest of a long list goes to a map.
    class Libraries {
      public:
        bool insert(std::int32_t id, bool expected);
        /// Null when the id is not declared.
        [[nodiscard]] const bool* find(std::int32_t id) const;

      private:
        static constexpr std::size_t inPlace = 4;
        std::array<std::pair<std::int32_t, bool>, inPlace> first_;
        std::size_t count_ = 0;
        std::map<std::int32_t, bool> more_;
    };

    template <class Reader> friend bool records::readRecord(ByteReader& in, Reader& reader);

    void readLibrary();
    void readNullRoot();
    void claimObjectId(std::int32_t id);
    [[nodiscard]] bool isObjectId(std::int32_t id) const;
    void readClass();
    std::array<std::size_t, maxMembers> readMemberNames(std::size_t count);
    void readMemberTypes(const std::array<std::size_t, maxMembers>& order, std::size_t count);
    void readClassLibrary();
    void readValue(std::size_t member);
    void readArray();
    void resolve();
    [[nodiscard]] const Slot& slotOf(std::size_t member, MemberType type) const;

    ByteReader in_;
    const ClassLayout& layout_;
    std::size_t arrayMembers_ = 0;
    std::int32_t rootId_ = 0;
    bool nullRoot_ = false;
    bool classSeen_ = false;
    std::int32_t classId_ = 0;
    std::array<Slot, maxMembers> slots_;
    std::array<Array, maxMembers> arrays_;
    std::size_t arrayCount_ = 0;
    Libraries libraries_;
    std::string reason_;
};

} // namespace sky::nrbf
