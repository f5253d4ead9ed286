#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/image/Picture.h"

#include <algorithm>
#include <memory>

namespace sky {

/// A picture widget; a fill amount below 1 shows only part of it (cool-down buttons, bars).
class Image : public Component {
  public:
    std::shared_ptr<const Picture> sprite;
    glm::vec4 color{1.f};

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

    static void describe(ComponentDescription<Image>& d);

  private:
    float fillAmount_ = 1.f;
};

} // namespace sky
