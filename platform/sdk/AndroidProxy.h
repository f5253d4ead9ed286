#pragma once

#include "platform/sdk/AndroidValue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace sky {

/// An object of the program's side that implements an Android interface: the Android side
/// calls the interface's methods by name and the proxy routes each to the operation registered
/// under that name. Calls come on the Android side's thread, not the frame thread.
class AndroidProxy {
  public:
    using Operation = std::function<void(const AndroidArguments&)>;

    explicit AndroidProxy(std::string interfaceName);
    virtual ~AndroidProxy() = default;
    AndroidProxy(const AndroidProxy&) = delete;
    AndroidProxy& operator=(const AndroidProxy&) = delete;

    [[nodiscard]] const std::string& interfaceName() const { return interfaceName_; }
    /// Numbers the proxies of the process in the order they were made, for the call record.
    [[nodiscard]] std::uint64_t id() const { return id_; }
    /// The Android side's call. A method the proxy does not implement is logged and ignored, as
    /// an interface method left without a body would do nothing.
    void invoke(const std::string& method, const AndroidArguments& arguments) const;

  protected:
    /// Made while the proxy is being built, before the Android side holds it.
    void implement(const std::string& method, Operation operation);

  private:
    static inline std::atomic<std::uint64_t> nextId_{1};

    std::string interfaceName_;
    std::uint64_t id_;
    std::map<std::string, Operation, std::less<>> operations_;
};

} // namespace sky
