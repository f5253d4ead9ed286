#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

namespace sky {

/// Makes an animated element blink now and then: after a pause of a random whole number of
/// seconds of game time, at least `from` and less than `to`, it raises the animator bool
/// "Blinking" for half a second, and so on for as long as its object stays active.
class BlinkingCtrl : public Component {
  public:
    /// The animator on the same object, found at start.
    Ref<Animator> animator;
    int from = 2;
    int to = 5;

    static void describe(ComponentDescription<BlinkingCtrl>& d);

  protected:
    void onStart() override;
    void onDisable() override;

  private:
    Routine blink();
    void setBlinking(bool on);
};

} // namespace sky
