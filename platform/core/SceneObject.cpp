/*
 * Keeps the tree of objects and their components, and turns changes to it into the components'
 * create, enable and disable steps. Each object caches whether it is active in the hierarchy,
 * worked out from its own flag and its parent's cached one, so a change has to travel from parent
 * to children. Steps run only on live objects; before that, components and children are merely
 * linked. Changes of tag or active state are reported to the engine, with whether a tag is
 * concerned.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/ComponentSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this), token_(makeLifeToken('o')) {}

SceneObject::~SceneObject() {
    // Runs before the members are destroyed, so the count has already grown when the components
    // and children go.
    gone_.fetch_add(1, std::memory_order_relaxed);
}

SceneObject& SceneObject::root() {
    SceneObject* top = this;
    while (top->parent_)
        top = top->parent_;
    return *top;
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    c.transform_ = &transform_;
    c.engine_ = &engine_;
    c.time_ = &engine_.time();
    components_.push_back(std::move(component));
    // The links above are set even when no step runs yet, and always before the first step, which
    // may use them.
    if (!live_) return c;
    engine_.track(c);
    if (!activeInHierarchy_) return c;
    ComponentSteps::create(c);
    // The create step may have disabled the component or deactivated this object, so both are read
    // again.
    if (c.enabled() && activeInHierarchy_) ComponentSteps::enable(c);
    return c;
}

void SceneObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    // True even when the new tag is kUntagged, since the old one may have been findable.
    engine_.hierarchyChanged(true);
}

bool SceneObject::anyTaggedInSubtree() const {
    if (tag_ != kUntagged) return true;
    for (const auto& child : children_)
        if (child->anyTaggedInSubtree()) return true;
    return false;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Activating an object under an inactive parent stops here: its own flag is set, but nothing
    // below it changes.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // The objects under it whose flag changes too tell it themselves below.
    engine_.hierarchyChanged(tag_ != kUntagged);
    if (live_ && !removing_) {
        // Index loops: a step may add components or children.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (now) {
                ComponentSteps::create(c);
                if (c.enabled() && activeInHierarchy_) ComponentSteps::enable(c);
            } else {
                ComponentSteps::disable(c);
            }
        }
    }
    // Children come after this object's flag is settled, because each reads it; one switched off
    // by its own flag stays as it was, and its branch is skipped.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActiveInHierarchy();
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    if (live_) return engine_.adopt(std::move(child), this);
    // Taken now because child is empty once moved into the list.
    SceneObject& added = *child;
    child->parent_ = this;
    child->transform_.parentChanged();
    children_.push_back(std::move(child));
    engine_.hierarchyChanged(added.anyTaggedInSubtree());
    return added;
}

void SceneObject::syncActiveFlags() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    engine_.hierarchyChanged(tag_ != kUntagged);
    for (auto& c : children_)
        c->syncActiveFlags();
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        // "Panel/Button" looks up "Panel", then "Button"; an empty path gives this object itself.
        // Among siblings of the same name only the first is followed, even if the rest of the path
        // exists only under another.
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = current->child(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent_) return;
    if (!live_) {
        log().error("Cannot move '" + name_ + "': it is not in a scene yet");
        return;
    }
    // Starts at newParent itself, so making an object its own parent is refused too; a cycle would
    // leave root() looping forever.
    for (SceneObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            log().error("Cannot move '" + name_ + "' under its own descendant '" + newParent->name_ + "'");
            return;
        }
    }
    // Read before the move, as world values depend on the parent.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    engine_.adoptExisting(engine_.takeOut(*this), newParent);
    if (keepWorldPlacement) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        const glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.f);
        glm::vec3 local = transform_.localScale();
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5; where the parent's
        // scale is 0 the local value stays, avoiding a division by zero.
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0.f) local[i] = scale[i] / parentScale[i];
        transform_.setLocalScale(local);
    }
    refreshActiveInHierarchy();
}

void SceneObject::keepAcrossScenes() {
    root().survives_ = true;
}

void showObject(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* live = object.get()) live->setActive(shown);
}

} // namespace sky
