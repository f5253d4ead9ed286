#pragma once

#include "platform/core/Component.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

/// Two buttons' handlers that load scenes by their position in the scene list.
class test : public Component {
  public:
    void Scene();
    void Scene1();

    static void describe(ComponentDescription<test>& d) {
        d.operation("Scene", &test::Scene).operation("Scene1", &test::Scene1);
    }
};

} // namespace sky
