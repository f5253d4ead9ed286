#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/data/EventList.h"

#include <functional>
#include <vector>

namespace sky {

/// An on/off widget. A change of state calls the wired operations with the new state, then
/// the listeners added at run time.
class Toggle : public Component {
  public:
    bool interactable = true;
    EventList onValueChanged;
    /// Shown while the toggle is on (a check mark); may be left unset.
    Ref<SceneObject> checkmark;

    [[nodiscard]] bool isOn() const { return isOn_; }
    /// Sets the state; listeners hear of it only when it changes.
    void setIsOn(bool on);
    /// Sets the state without telling anyone (the game aligning the widget with its state).
    void setIsOnQuietly(bool on) {
        isOn_ = on;
        showState();
    }
    /// As a user: flips the state, if interactable and active. True when it went through.
    bool press();
    void addListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    static void describe(ComponentDescription<Toggle>& d);

  protected:
    void onCreate() override { showState(); }

  private:
    void showState();

    bool isOn_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

} // namespace sky
