#pragma once

#include "platform/sdk/AndroidValue.h"

#include <functional>
#include <map>
#include <string>

namespace sky {

/// An object on the Android side of the bridge: an instance of a named Android class whose
/// methods are called by name. The simulated classes give it its methods when they make it.
class AndroidObject {
  public:
    using Method = std::function<AndroidValue(const AndroidArguments&)>;

    AndroidObject(std::string className, std::uint64_t id) : className_(std::move(className)), id_(id) {}

    [[nodiscard]] const std::string& className() const { return className_; }
    /// Numbers the objects of one bridge in the order they were made, for the call record.
    [[nodiscard]] std::uint64_t id() const { return id_; }
    void define(const std::string& method, Method body) { methods_[method] = std::move(body); }
    /// Throws AndroidError when the class has no such method.
    AndroidValue call(const std::string& method, const AndroidArguments& arguments) const;
    /// As call, for a method that answers a boolean; throws AndroidError when it answers another kind.
    [[nodiscard]] bool callBool(const std::string& method, const AndroidArguments& arguments) const;

  private:
    std::string className_;
    std::uint64_t id_;
    std::map<std::string, Method, std::less<>> methods_;
};

} // namespace sky
