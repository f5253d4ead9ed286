/*
 * Finds methods by name in the object's own table and runs them, turning a missing method or a
 * non-boolean answer into an AndroidError.
 */
#include "platform/sdk/AndroidObject.h"

#include "platform/sdk/AndroidError.h"

namespace sky {

AndroidValue AndroidObject::call(const std::string& method, const AndroidArguments& arguments) const {
    const auto found = methods_.find(method);
    if (found == methods_.end()) throw AndroidError(className_ + " has no method " + method);
    return found->second(arguments);
}

bool AndroidObject::callBool(const std::string& method, const AndroidArguments& arguments) const {
    const AndroidValue answer = call(method, arguments);
    // Only the bool alternative matches; a string or an empty answer is refused, not converted.
    if (const bool* value = std::get_if<bool>(&answer)) return *value;
    throw AndroidError(className_ + "." + method + " did not answer a boolean");
}

} // namespace sky
