#pragma once

#include "platform/data/Resources.h"
#include "platform/render/Material.h"

namespace sky {

/// Materials among the packaged resources are JSON objects with any of "color" ([r, g, b, a]),
/// "picture" (a picture's path), "lit", "wireframe" and "background" ("Materials/Hero" is
/// Materials/Hero.json).
template <> struct ResourceLoader<Material> {
    static std::shared_ptr<const Material> load(Resources& resources, const std::string& path);
};

} // namespace sky
