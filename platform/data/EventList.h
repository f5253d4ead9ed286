#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Argument.h"

#include <string>
#include <vector>

namespace sky {

class ComponentRegistry;
template <class T, class Enable> struct FieldCodec;

/// One wired call: an operation of a component type on an object of the scene.
struct EventCall {
    Ref<SceneObject> target;
    std::string targetPath;
    std::string componentType;
    std::string operation;
    /// Set in the data; when empty, the event's own value (a toggle's state, ...) is passed.
    Argument argument;
};

/// A designer-set list of calls (button clicks, toggle and slider changes, ...).
class EventList {
  public:
    /// Makes every call in order. A missing target or operation is logged and skipped.
    void invoke(const Argument& eventValue = {}) const;
    [[nodiscard]] const std::vector<EventCall>& calls() const { return calls_; }
    [[nodiscard]] bool empty() const { return calls_.empty(); }

  private:
    friend struct FieldCodec<EventList, void>;
    std::vector<EventCall> calls_;
    const ComponentRegistry* registry_ = nullptr;
};

} // namespace sky
