#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

namespace sky {

class Animator;
class HeroController;

/// Two buttons that fire the animator triggers "go" and "back" of the object it sits on.
class AnimationController : public Component {
  public:
    Ref<Animator> animator;
    Ref<HeroController> character;

    void go();
    void back();

    static void describe(ComponentDescription<AnimationController>& d);

  protected:
    void onStart() override;
};

} // namespace sky
