#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

namespace sky {

/// Shows an on-screen control only while the hero (the object tagged "Player") stands within
/// reach of a target, such as the button that gets the hero on the bike standing beside it.
class ShowWithinReach : public Component {
  public:
    // Designer-set.
    Ref<SceneObject> target;
    Ref<SceneObject> shown;
    float reach = 3.f;

    static void describe(ComponentDescription<ShowWithinReach>& d);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    Ref<SceneObject> hero_;
};

} // namespace sky
