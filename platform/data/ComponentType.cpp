#include "platform/data/ComponentType.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sky {

bool ComponentType::invoke(Component& component, std::string_view operation, const Argument& argument) const {
    auto it = operations_.find(operation);
    if (it == operations_.end()) {
        log().error("No operation '" + std::string(operation) + "' on component " + name_);
        return false;
    }
    if (it->second(component, argument)) return true;
    log().error("Operation " + name_ + "." + std::string(operation) + " on '" + component.object().name() +
                "' called with an argument it does not take");
    return false;
}

} // namespace sky
