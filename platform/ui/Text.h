#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/ui/TextAlignment.h"

#include <string>

namespace sky {

/// A text widget. In its object's rectangle it wraps at the rectangle's width and sits where
/// its alignment puts it; without a rectangle it is one unwrapped block centred on its place.
class Text : public Component {
  public:
    std::string text;
    float fontSize = 24.f;
    glm::vec4 color{1.f};
    TextAlignment alignment;
    /// As Image::blocksPointer; labels leave it off, so a press on one reaches its button.
    bool blocksPointer = false;

    static void describe(ComponentDescription<Text>& d);
};

} // namespace sky
