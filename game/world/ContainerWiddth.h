#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectSize.h"

namespace sky {

/// Widens its container once, one second of game time after it starts, to the width of a
/// child element plus a fixed margin; the height stays.
class ContainerWiddth : public Component {
  public:
    /// Designer-set: the element whose width sets the container's.
    Ref<RectSize> Child;
    /// The container's own rectangle, found at start.
    Ref<RectSize> rect;

    static void describe(ComponentDescription<ContainerWiddth>& d);

  protected:
    void onStart() override;
    void onDisable() override;

  private:
    Routine Wait();
};

} // namespace sky
