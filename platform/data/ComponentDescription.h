/*
 * Turns a class's member pointers into type-erased functions, kept by name in the maps of the base
 * class. field() wraps a data member with the FieldCodec chosen by its type, operation() wraps a
 * method, and both return the description so that declarations chain. The stored functions cast
 * the component with static_cast, so callers must first match the component to this type.
 */
#pragma once

#include "platform/data/ComponentType.h"
#include "platform/data/EventListCodec.h"
#include "platform/data/FieldCodec.h"

#include <string>
#include <type_traits>

namespace sky {

/// The one declaration of a component class: its designer-set fields and wired operations.
/// A class lists them in `static void describe(ComponentDescription<Self>&)`.
template <class T> class ComponentDescription : public ComponentType {
  public:
    using ComponentType::ComponentType;

    std::unique_ptr<Component> create() const override { return std::make_unique<T>(); }
    bool isInstance(const Component& component) const override {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    template <class F> ComponentDescription& field(std::string name, F T::*member) {
        fields_[std::move(name)] = [member](Component& c, const nlohmann::json& j, LoadContext& context) {
            FieldCodec<F>::read(j, context, static_cast<T&>(c).*member);
        };
        return *this;
    }

    ComponentDescription& operation(std::string name, void (T::*fn)()) {
        operations_[std::move(name)] = [fn](Component& c, const Argument&) {
            (static_cast<T&>(c).*fn)();
            return true;
        };
        return *this;
    }

    template <class A> ComponentDescription& operation(std::string name, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        // Plain drops const and the reference, so a method taking const std::string& is matched
        // against a std::string in the argument.
        operations_[std::move(name)] = [fn](Component& c, const Argument& argument) {
            const auto value = convert<Plain>(argument);
            if (!value) return false;
            (static_cast<T&>(c).*fn)(*value);
            return true;
        };
        return *this;
    }

  private:
    // Only int widens, and only to float: 3 reaches a float operation as 3.0f, while 3.5 for an
    // int operation gives nullopt and the call returns false.
    template <class P> static std::optional<P> convert(const Argument& argument) {
        if (const P* exact = std::get_if<P>(&argument)) return *exact;
        if constexpr (std::is_same_v<P, float>) {
            if (const int* whole = std::get_if<int>(&argument)) return static_cast<float>(*whole);
        }
        return std::nullopt;
    }
};

} // namespace sky
