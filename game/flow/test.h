#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Two buttons' handlers that load scenes by their position in the scene list.
class test : public Component {
  public:
    void Scene();
    void Scene1();

    static void describe(ComponentDescription<test>& d);
};

} // namespace sky
