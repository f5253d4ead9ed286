#pragma once

#include "platform/sdk/AndroidObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sky {

/// A class on the Android side of the bridge: a constructor without arguments that makes its
/// objects, and static fields that hold objects.
class AndroidClass {
  public:
    /// Gives a new object of the class its methods.
    using Constructor = std::function<void(AndroidObject&)>;

    explicit AndroidClass(std::string name, Constructor constructor = {})
        : name_(std::move(name)), constructor_(std::move(constructor)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool constructible() const { return static_cast<bool>(constructor_); }
    /// An object of the class numbered id; the class must be constructible.
    [[nodiscard]] std::shared_ptr<AndroidObject> construct(std::uint64_t id) const;
    void setStatic(const std::string& field, std::shared_ptr<AndroidObject> value);
    /// Null when the class has no such static field.
    [[nodiscard]] std::shared_ptr<AndroidObject> getStatic(const std::string& field) const;

  private:
    std::string name_;
    Constructor constructor_;
    std::map<std::string, std::shared_ptr<AndroidObject>, std::less<>> statics_;
};

} // namespace sky
