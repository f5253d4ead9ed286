#pragma once

#include "platform/image/Picture.h"

#include <glm/glm.hpp>

#include <memory>

namespace sky {

/// A picture ready for an image widget: the part of it that shows, in pixels from its
/// bottom-left corner, and the point it is placed by.
struct DisplayPicture {
    std::shared_ptr<const Picture> picture;
    glm::ivec2 areaOrigin{0};
    glm::ivec2 areaSize{0};
    glm::ivec2 pivot{0};
};

/// Shows the whole picture, placed by its centre (whole pixels: an odd side rounds down).
[[nodiscard]] DisplayPicture displayWhole(std::shared_ptr<const Picture> picture);

} // namespace sky
