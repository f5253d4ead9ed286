#pragma once

#include "platform/data/ComponentDescription.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace sky {

class Engine;

/// Every component type that scene data may name, under its class name.
class ComponentRegistry {
  public:
    /// Registers T under name with what its describe() declares (if it has one).
    template <class T> void add(std::string name);

    [[nodiscard]] const ComponentType* find(std::string_view name) const;
    /// The registered type of the component's own class; null when it was never registered.
    [[nodiscard]] const ComponentType* typeOf(const Component& component) const;
    /// Calls a wired operation by name on the component; false (logged) when it has none.
    bool invoke(Component& component, std::string_view operation, const Argument& argument = {}) const;
    /// A hash of every registered type's name and field names: what scene data compiled by
    /// another build must match.
    [[nodiscard]] std::uint64_t fingerprint() const;
    /// Lets the engine's scheduled operations find operations by name.
    void connect(Engine& engine) const;

  private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, const ComponentType*> byClass_;
};

template <class T> void ComponentRegistry::add(std::string name) {
    auto description = std::make_unique<ComponentDescription<T>>(name);
    if constexpr (requires { T::describe(*description); }) T::describe(*description);
    byClass_[std::type_index(typeid(T))] = description.get();
    byName_[std::move(name)] = std::move(description);
}

} // namespace sky
