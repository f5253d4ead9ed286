/*
 * Numbers each proxy from a process-wide atomic counter and routes calls by method name to the
 * registered operations.
 */
#include "platform/sdk/AndroidProxy.h"

#include "platform/core/Log.h"

namespace sky {

AndroidProxy::AndroidProxy(std::string interfaceName)
    : interfaceName_(std::move(interfaceName)), id_(nextId_.fetch_add(1)) {}

void AndroidProxy::invoke(const std::string& method, const AndroidArguments& arguments) const {
    const auto found = operations_.find(method);
    if (found == operations_.end()) {
        log().debug("Android bridge: the proxy of " + interfaceName_ + " does not implement " + method);
        return;
    }
    found->second(arguments);
}

void AndroidProxy::implement(const std::string& method, Operation operation) {
    // A repeated name replaces the earlier operation. The map has no lock, so registration must
    // end before another thread can invoke.
    operations_[method] = std::move(operation);
}

} // namespace sky
