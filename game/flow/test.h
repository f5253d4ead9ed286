#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Buttons' handlers that load scenes by their position in the scene list.
class test : public Component {
  public:
    void Scene();
    void Scene1();
    /// The model viewer, which follows the gameplay scene in the list.
    void Scene4();

    static void describe(ComponentDescription<test>& d);
};

} // namespace sky
