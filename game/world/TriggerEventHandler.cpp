/*
 * Passes the three trigger callbacks through the same tag test and on to their event lists. It
 * keeps no record of who is inside, so a repeated enter call for a tagged object fires Enter
 * again.
 */
#include "game/world/TriggerEventHandler.h"

#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/EventListCodec.h"

namespace sky {

namespace {
constexpr const char* kPlayerTag = "Player";
} // namespace

void TriggerEventHandler::onTriggerEnter(SceneObject& other) {
    if (other.compareTag(kPlayerTag)) Enter.invoke();
}

void TriggerEventHandler::onTriggerStay(SceneObject& other) {
    // Fires on every stay callback for the hero, so actions wired here must tolerate being
    // repeated.
    if (other.compareTag(kPlayerTag)) Stay.invoke();
}

void TriggerEventHandler::onTriggerExit(SceneObject& other) {
    if (other.compareTag(kPlayerTag)) Exit.invoke();
}

void TriggerEventHandler::describe(ComponentDescription<TriggerEventHandler>& d) {
    d.field("Enter", &TriggerEventHandler::Enter)
        .field("Exit", &TriggerEventHandler::Exit)
        .field("Stay", &TriggerEventHandler::Stay);
}

} // namespace sky
