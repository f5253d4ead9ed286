#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

namespace sky {

/// Shows the on-screen touch pad only to a player who is touching the screen: `touchOnly` is
/// shown while the last input was a touch, `keyboardOnly` (the key hints) while it was a key,
/// the mouse or nothing yet. Either may be left unset.
class TouchControls : public Component {
  public:
    Ref<SceneObject> touchOnly;
    Ref<SceneObject> keyboardOnly;

    static void describe(ComponentDescription<TouchControls>& d);

  protected:
    void onEnable() override { follow(); }
    void onUpdate() override { follow(); }

  private:
    void follow();
};

} // namespace sky
