/*
 * Makes bridge objects by handing a bare AndroidObject to the stored constructor, and keeps static
 * objects by field name.
 */
#include "platform/sdk/AndroidClass.h"

namespace sky {

std::shared_ptr<AndroidObject> AndroidClass::construct(std::uint64_t id) const {
    auto object = std::make_shared<AndroidObject>(name_, id);
    // An empty constructor_ throws std::bad_function_call here, hence the constructible()
    // precondition.
    constructor_(*object);
    return object;
}

void AndroidClass::setStatic(const std::string& field, std::shared_ptr<AndroidObject> value) {
    statics_[field] = std::move(value);
}

std::shared_ptr<AndroidObject> AndroidClass::getStatic(const std::string& field) const {
    const auto found = statics_.find(field);
    return found == statics_.end() ? nullptr : found->second;
}

} // namespace sky
