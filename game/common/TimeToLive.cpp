#include "game/common/TimeToLive.h"

#include "platform/core/Engine.h"

namespace sky {

void TimeToLive::onStart() {
    engine().destroy(object(), LifeTime);
}

} // namespace sky
