#include "platform/ui/RectSize.h"

#include "platform/data/ComponentDescription.h"

namespace sky {

void RectSize::describe(ComponentDescription<RectSize>& d) {
    d.field("sizeDelta", &RectSize::sizeDelta);
}

} // namespace sky
