#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Shows the stored running score in the text on its object each time the object is shown, so
/// a result window reads the total the level has just added to.
class TotalScoreText : public Component {
  public:
    static void describe(ComponentDescription<TotalScoreText>& d);

  protected:
    void onEnable() override;
};

} // namespace sky
