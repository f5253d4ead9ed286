#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/data/EventList.h"
#include "platform/ui/Image.h"

#include <functional>
#include <vector>

namespace sky {

/// A value picked between a minimum and a maximum. A change calls the wired operations with
/// the new value, then the listeners added at run time.
class Slider : public Component {
  public:
    bool interactable = true;
    float minValue = 0.f;
    float maxValue = 1.f;
    EventList onValueChanged;
    /// Filled to the value's share of the range (the track behind the handle); may be unset.
    Ref<Image> fill;

    [[nodiscard]] float value() const { return value_; }
    /// Clamps to the range; listeners hear of it only when the value changes.
    void setValue(float value);
    /// As a user: moves the handle, if interactable and active. True when it went through.
    bool drag(float value);
    void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    static void describe(ComponentDescription<Slider>& d);

  protected:
    void onCreate() override { showValue(); }

  private:
    void showValue();

    float value_ = 0.f;
    std::vector<std::function<void(float)>> listeners_;
};

} // namespace sky
