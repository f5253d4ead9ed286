#pragma once

#include "game/common/GameSettings.h"
#include "platform/data/Resources.h"

#include <memory>
#include <string>

namespace sky {

/// A settings asset is a JSON object among the packaged resources ("GameSettings" is
/// GameSettings.json); an unknown key or a value of the wrong kind fails the load.
template <> struct ResourceLoader<GameSettings> {
    static std::shared_ptr<const GameSettings> load(Resources& resources, const std::string& path);
};

} // namespace sky
