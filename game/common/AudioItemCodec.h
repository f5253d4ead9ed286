#pragma once

#include "game/common/AudioItem.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/data/FieldCodec.h"

namespace sky {

/// An entry of the sound list in scene data: a JSON object with the entry's field names;
/// `clip` lists sound resource paths. Unknown keys fail the load.
template <> struct FieldCodec<AudioItem> {
    static void read(const nlohmann::json& j, LoadContext& c, AudioItem& out);
};

} // namespace sky
