#include "platform/ui/Text.h"

#include "platform/data/ComponentDescription.h"

namespace sky {

void Text::describe(ComponentDescription<Text>& d) {
    d.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
}

} // namespace sky
