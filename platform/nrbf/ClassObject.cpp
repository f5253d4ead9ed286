/*
 * Finds a member by linear scan; the pointer returned goes stale once the members vector
 * reallocates.
 */
#include "platform/nrbf/ClassObject.h"

#include <algorithm>

namespace sky::nrbf {

const Member* ClassObject::find(std::string_view name) const {
    const auto it =
        std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
    return it == members.end() ? nullptr : &*it;
}

} // namespace sky::nrbf
