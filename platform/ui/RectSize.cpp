/*
 * Binds the rectangle's four vectors to the field names under which its component description
 * knows them.
 */
#include "platform/ui/RectSize.h"

#include "platform/data/ComponentDescription.h"

namespace sky {

void RectSize::describe(ComponentDescription<RectSize>& d) {
    d.field("sizeDelta", &RectSize::sizeDelta).field("anchorMin", &RectSize::anchorMin);
    d.field("anchorMax", &RectSize::anchorMax).field("pivot", &RectSize::pivot);
}

} // namespace sky
