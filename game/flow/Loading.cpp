/*
 * Switches to the scene "MainScene" the moment the component starts.
 */
#include "game/flow/Loading.h"

#include "platform/core/Engine.h"

namespace sky {

void Loading::onStart() {
    engine().loadScene("MainScene");
}

} // namespace sky
