#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/data/EventList.h"

#include <functional>
#include <vector>

namespace sky {

/// A clickable widget. Its click calls the wired operations of the scene data, then the
/// listeners added at run time.
class Button final : public Component {
  public:
    bool interactable = true;
    EventList onClick;

    /// Presses the button as a user would: nothing happens unless it is interactable and
    /// active. True when the click went through.
    bool click();
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    /// Removes the run-time listeners; the wired calls of the scene data stay.
    void removeAllListeners() { listeners_.clear(); }

    static void describe(ComponentDescription<Button>& d);

  private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace sky
