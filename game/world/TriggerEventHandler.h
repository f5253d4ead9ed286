#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/data/EventList.h"

namespace sky {

/// Relays the hero entering, staying in and leaving this object's trigger volume to the
/// actions wired in the scene; whatever else passes through is ignored.
class TriggerEventHandler : public Component {
  public:
    EventList Enter;
    EventList Exit;
    EventList Stay;

    static void describe(ComponentDescription<TriggerEventHandler>& d);

  protected:
    void onTriggerEnter(SceneObject& other) override;
    void onTriggerStay(SceneObject& other) override;
    void onTriggerExit(SceneObject& other) override;
};

} // namespace sky
