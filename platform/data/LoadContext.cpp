/*
 * Queues references by path while objects are built, then resolves them together, so an object may
 * refer to one built later.
 */
#include "platform/data/LoadContext.h"

#include "platform/core/SceneObject.h"
#include "platform/data/DataError.h"

namespace sky {

void LoadContext::deferReference(std::string path, std::function<void(SceneObject&)> assign) {
    pending_.push_back({std::move(path), location_, std::move(assign)});
}

void LoadContext::resolve(const std::vector<SceneObject*>& roots) {
    for (auto& p : pending_) {
        SceneObject* target = findPathAmong(roots, p.path);
        if (!target) throw DataError(p.location + ": no object at path '" + p.path + "'");
        // Puts back the place the reference was read at, for errors raised inside assign.
        location_ = p.location;
        p.assign(*target);
    }
    pending_.clear();
}

} // namespace sky
