/*
 * Schedules the object's removal with one call at start, the only place that uses LifeTime, so the
 * field must be set before then.
 */
#include "game/common/TimeToLive.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

void TimeToLive::onStart() {
    engine().destroy(object(), LifeTime);
}

void TimeToLive::describe(ComponentDescription<TimeToLive>& d) {
    d.field("LifeTime", &TimeToLive::LifeTime);
}

} // namespace sky
