#pragma once

#include "platform/data/EventList.h"
#include "platform/data/FieldCodec.h"

namespace sky {

/// An event list in scene data: an array of calls {"target", "component", "operation",
/// "argument"}; targets are resolved once the whole scene is in place.
template <> struct FieldCodec<EventList> {
    static void read(const nlohmann::json& j, LoadContext& c, EventList& out);
};

} // namespace sky
