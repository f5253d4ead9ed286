#include "game/flow/test.h"

#include "platform/core/Engine.h"

namespace sky {

void test::Scene() {
    engine().loadScene(0);
}

void test::Scene1() {
    engine().loadScene(1);
}

} // namespace sky
