/*
 * Names the picture widget's fields for its component description, by member pointer, the private
 * fillAmount_ as plain fillAmount.
 */
#include "platform/ui/Image.h"

#include "platform/data/ComponentDescription.h"
#include "platform/image/PictureLoader.h"

namespace sky {

void Image::describe(ComponentDescription<Image>& d) {
    d.field("sprite", &Image::sprite).field("color", &Image::color).field("fillAmount", &Image::fillAmount_);
    d.field("blocksPointer", &Image::blocksPointer).field("keepProportions", &Image::keepProportions);
}

} // namespace sky
