/*
 * Makes a picture displayable in full; null gives an empty result, and 5 x 3 pixels put the pivot
 * at (2, 1).
 */
#include "platform/image/DisplayPicture.h"

namespace sky {

DisplayPicture displayWhole(std::shared_ptr<const Picture> picture) {
    DisplayPicture shown;
    if (!picture) return shown;
    shown.areaSize = {picture->width, picture->height};
    shown.pivot = shown.areaSize / 2;
    shown.picture = std::move(picture);
    return shown;
}

} // namespace sky
