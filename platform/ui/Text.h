#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <string>

namespace sky {

/// A text widget.
class Text : public Component {
  public:
    std::string text;
    float fontSize = 24.f;
    glm::vec4 color{1.f};

    static void describe(ComponentDescription<Text>& d);
};

} // namespace sky
