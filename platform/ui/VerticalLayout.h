#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Stacks the active children of its object from the top down, centred on the object, with
/// this much space between them (a column of level icons, a list of buttons). A child's
/// height is its RectSize's; a child without one counts as `defaultHeight` tall.
class VerticalLayout : public Component {
  public:
    float spacing = 10.f;
    float defaultHeight = 100.f;

    static void describe(ComponentDescription<VerticalLayout>& d);

  protected:
    // Every frame: children come and go (the level grid is built after the column exists).
    void onUpdate() override { arrange(); }

  private:
    void arrange();
};

} // namespace sky
