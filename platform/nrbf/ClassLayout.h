#pragma once

#include "platform/nrbf/RecordType.h"

#include <span>
#include <string_view>

namespace sky::nrbf {

struct MemberLayout {
    std::string_view name;
    MemberType type;
};

/// A class known in advance: its name, the library defining it, and its members in the order the
/// writer writes them. Member names are distinct. A layout refers to its names and members without
/// owning them; the game's layouts are constants.
struct ClassLayout {
    std::string_view className;
    std::string_view libraryName;
    std::span<const MemberLayout> members;
};

} // namespace sky::nrbf
