#pragma once

#include "platform/image/Picture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace sky {

/// How a model's surface looks: a colour, optionally times a picture wrapped over each face,
/// lit by the scene's light or flat (unlit), solid or as a wire frame. A background surface (the
/// ground everything stands on) is drawn before all else and hides nothing, which spares the
/// work of keeping its depth; it suits only what no model is ever behind. A material is a
/// packaged resource ("Materials/Hero"), shared by every renderer that names it.
struct Material {
    std::string name;
    glm::vec4 color{1.f};
    std::shared_ptr<const Picture> picture;
    bool lit = true;
    bool wireframe = false;
    bool background = false;
};

} // namespace sky
