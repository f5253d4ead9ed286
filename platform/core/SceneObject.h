#pragma once

#include "platform/core/Component.h"
#include "platform/core/PoolAllocator.h"
#include "platform/core/PooledStorage.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class Engine;
class SceneObject;

// Their storage comes from the block pool, like the objects and components themselves.
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
using ChildList = std::vector<std::unique_ptr<SceneObject>, PoolAllocator<std::unique_ptr<SceneObject>>>;

/// An object of a scene: a name, a tag, a layer, an active flag, a transform, its components
/// and its children. It owns its components and children.
class SceneObject : public PooledStorage {
  public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// The tag of an object that was given none.
    static constexpr std::string_view kUntagged = "Untagged";
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Engine& engine() const { return engine_; }

    [[nodiscard]] SceneObject* parent() const { return parent_; }
    [[nodiscard]] SceneObject& root();
    /// Moves this object under newParent (nullptr: to the scene's top level).
    void setParent(SceneObject* newParent, bool keepWorldPlacement = true);
    /// Adds a child; a live object's new child comes to life at once.
    SceneObject& addChild(std::unique_ptr<SceneObject> child);
    [[nodiscard]] const ChildList& children() const { return children_; }
    [[nodiscard]] SceneObject* child(std::string_view name) const;
    /// Descendant by a path of names relative to this object ("Panel/Button").
    [[nodiscard]] SceneObject* findPath(std::string_view path) const;
    /// Path of names from the top of the scene ("Canvas/Menu/Play").
    [[nodiscard]] std::string path() const;

    template <class T, class... Args> T& addComponent(Args&&... args);
    /// Adds a component made elsewhere (the scene loader makes them by type name).
    Component& addComponentOwned(std::unique_ptr<Component> component) {
        return attach(std::move(component));
    }
    template <class T> [[nodiscard]] T* getComponent() const;
    template <class T> [[nodiscard]] std::vector<T*> getComponents() const;
    /// This object or its active descendants, depth first.
    template <class T> [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    /// This object or its ancestors, nearest first.
    template <class T> [[nodiscard]] T* getComponentInParent() const;
    [[nodiscard]] const ComponentList& components() const { return components_; }

    /// Kept when a scene is loaded (applies to the object's top-level ancestor).
    void keepAcrossScenes();
    [[nodiscard]] bool survivesSceneChanges() const { return survives_; }
    /// Not part of any scene's data: the holder objects the code itself creates.
    void setHidden(bool hidden) { hidden_ = hidden; }
    [[nodiscard]] bool hidden() const { return hidden_; }

    [[nodiscard]] const LifeToken& lifeToken() const { return token_; }
    /// Grows whenever any scene object is gone for good: a holder of plain pointers to objects
    /// it found alive may go on using them while this stays as it was when it looked.
    [[nodiscard]] static std::uint64_t goneCount() { return gone_.load(std::memory_order_relaxed); }
    [[nodiscard]] bool isLive() const { return live_; }
    [[nodiscard]] bool isBeingRemoved() const { return removing_; }

  private:
    friend class Engine;

    Component& attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy();
    /// Settles the hierarchy flags of a tree that is not live yet (no steps run).
    void syncActiveFlags();
    /// Whether this object or one under it has a tag of its own: only then can its joining,
    /// leaving or moving change what a find by tag answers.
    [[nodiscard]] bool anyTaggedInSubtree() const;
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Engine& engine_;
    std::string name_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool survives_ = false;
    bool hidden_ = false;
    bool removing_ = false;
    bool keptWhenRemoved_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    ChildList children_;
    ComponentList components_;
    LifeToken token_;
    static inline std::atomic<std::uint64_t> gone_{0};
};

/// The object at a path of names whose first step names one of the top-level objects given
/// (the loaded scene's, or a batch being built); null when there is none.
template <class Roots> SceneObject* findPathAmong(const Roots& roots, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : roots) {
        if (root->name() != top) continue;
        if (SceneObject* found = root->findPath(rest)) return found;
    }
    return nullptr;
}

template <class T, class... Args> T& SceneObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
}

template <class T> T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

/// Shows or hides the referenced object; nothing when the reference is empty or its object is
/// gone (a window the designer left unset, an object removed since).
void showObject(const Ref<SceneObject>& object, bool shown);

template <class T> T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const auto& child : children_)
        if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_)
        child->collectInChildren(out, includeInactive);
}

template <class T> std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
}

template <class T> T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* found = o->getComponent<T>()) return found;
    return nullptr;
}

} // namespace sky
