/*
 * Loads scenes by fixed index in the scene list, so reordering that list changes which scene a
 * button opens.
 */
#include "game/flow/test.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

void test::Scene() {
    engine().loadScene(0);
}

void test::Scene1() {
    engine().loadScene(1);
}

void test::Scene4() {
    engine().loadScene(4);
}

void test::describe(ComponentDescription<test>& d) {
    d.operation("Scene", &test::Scene).operation("Scene1", &test::Scene1).operation("Scene4", &test::Scene4);
}

} // namespace sky
