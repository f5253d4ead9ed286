#pragma once

#include "platform/core/Time.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class Component;

/// Operations called by name after a delay of game time, optionally repeating.
class OperationSchedule {
  public:
    /// Calls a component's operation by its registered name; false when it has none of that name.
    using Invoker = std::function<bool(Component&, std::string_view)>;

    explicit OperationSchedule(const Time& time) : time_(time) {}

    void setInvoker(Invoker invoker) { invoker_ = std::move(invoker); }
    void add(Component& owner, std::string_view operation, float delay, float interval);
    void cancel(const Component& owner, std::string_view operation);
    void cancelAll(const Component& owner);
    void cancelRemoved();
    /// Calls every operation whose time has come; ones added meanwhile wait for the next pass.
    void runDue();
    [[nodiscard]] bool isScheduled(const Component& owner, std::string_view operation) const;

  private:
    struct Entry {
        Component* owner;
        std::string operation;
        double due;
        float interval; // 0: once
        bool cancelled = false;
    };
    void call(Entry& entry);

    const Time& time_;
    Invoker invoker_;
    std::vector<Entry> entries_;
};

} // namespace sky
