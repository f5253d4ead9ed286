#pragma once

#include "platform/core/Component.h"

namespace sky {

/// An overlay that removes its object a fixed time of game time after it starts.
class loadingPanel : public Component {
  public:
    static constexpr float kShownSeconds = 6.f;

  protected:
    void onStart() override;
};

} // namespace sky
