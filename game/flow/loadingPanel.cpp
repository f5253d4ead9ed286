/*
 * Asks once, at start, for the object's removal after kShownSeconds.
 */
#include "game/flow/loadingPanel.h"

#include "platform/core/Engine.h"

namespace sky {

void loadingPanel::onStart() {
    engine().destroy(object(), kShownSeconds);
}

} // namespace sky
