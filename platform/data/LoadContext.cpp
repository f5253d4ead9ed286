#include "platform/data/LoadContext.h"

#include "platform/core/SceneObject.h"
#include "platform/data/DataError.h"

namespace sky {

void LoadContext::deferReference(std::string path, std::function<void(SceneObject&)> assign) {
    pending_.push_back({std::move(path), location_, std::move(assign)});
}

namespace {
SceneObject* findIn(const std::vector<SceneObject*>& roots, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (SceneObject* root : roots) {
        if (root->name() != top) continue;
        if (SceneObject* found = root->findPath(rest)) return found;
    }
    return nullptr;
}
} // namespace

void LoadContext::resolve(const std::vector<SceneObject*>& roots) {
    for (auto& p : pending_) {
        SceneObject* target = findIn(roots, p.path);
        if (!target) throw DataError(p.location + ": no object at path '" + p.path + "'");
        location_ = p.location;
        p.assign(*target);
    }
    pending_.clear();
}

} // namespace sky
