#include "platform/core/Engine.h"

#include "platform/core/ComponentSteps.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>

namespace sky {

namespace {
// Game time never jumps by more than this in one frame, so a stalled frame cannot make
// the game leap ahead; real time still counts the whole stall.
constexpr float kMaxGameStep = 1.f / 3.f;
constexpr int kMaxFixedStepsPerFrame = 16;
} // namespace

namespace {
std::atomic<std::size_t> serviceSlotsGiven{0};
} // namespace

Engine::Engine() {
    enginesMade_.fetch_add(1);
    // Room for a busy fight's removals (blows, lasers, sounds ending in the same frame), so the
    // lists do not grow in the middle of one.
    constexpr std::size_t kRemovalsRoom = 32;
    removals_.reserve(kRemovalsRoom);
    removalBatch_.reserve(kRemovalsRoom);
    timedRemovals_.reserve(kRemovalsRoom);
}

std::size_t Engine::nextServiceSlot() {
    return serviceSlotsGiven.fetch_add(1);
}

Engine::~Engine() {
    routines_.clear();
    roots_.clear();
}

void Engine::tick(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.f);
    ++time_.frameCount;
    time_.unscaledDeltaTime = realSeconds;
    time_.deltaTime = std::min(realSeconds, kMaxGameStep) * std::max(time_.timeScale, 0.f);
    time_.gameTime += time_.deltaTime;
    time_.realTime += realSeconds;

    runFixedSteps();
    // Most frames start nothing.
    if (!startQueue_.empty()) runStarts();
    runUpdates();
    for (auto& hook : frameHooks_)
        hook();
    routines_.resumeDue();
    schedule_.runDue();
    runTimedRemovals();
    endFrame();
}

void Engine::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    // The small tolerance keeps 0.02 s of accumulated float steps from slipping a frame.
    while (fixedAccumulator_ + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        for (auto& hook : fixedStepHooks_)
            hook(time_.fixedDeltaTime);
        fixedStepList_.run([](Component& c) { ComponentSteps::fixedUpdate(c); });
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;
}

void Engine::runStarts() {
    std::sort(startQueue_.begin(), startQueue_.end(), [](const Component* a, const Component* b) {
        return (a ? a->creationNumber_ : 0) < (b ? b->creationNumber_ : 0);
    });
    const std::size_t n = startQueue_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i];
        if (!c || ComponentSteps::isStarted(*c) || !c->isActiveAndEnabled()) continue;
        if (ComponentSteps::createdFrame(*c) >= time_.frameCount) continue;
        ComponentSteps::start(*c);
    }
    // Those made this frame wait for the next; one disabled meanwhile joins again when enabled.
    std::erase_if(startQueue_, [](Component* c) {
        const bool waits = c && !ComponentSteps::isStarted(*c) && c->isActiveAndEnabled();
        if (c && !waits) c->waitingForStart_ = false;
        return !waits;
    });
}

void Engine::runUpdates() {
    updateList_.run([](Component& c) { ComponentSteps::update(c); });
}

void Engine::runTimedRemovals() {
    bool any = false;
    for (auto& removal : timedRemovals_) {
        SceneObject* object = removal.object.get();
        if (!object) {
            any = true;
            continue;
        }
        if (time_.gameTime < removal.due) continue;
        destroy(*object);
        removal.object = nullptr;
        any = true;
    }
    if (any) std::erase_if(timedRemovals_, [](const TimedRemoval& r) { return !r.object; });
}

void Engine::endFrame() {
    carryOutRemovals();
    if (pendingScene_) {
        carryOutSceneLoad();
        // Objects that removed themselves while the new scene came to life go in the same frame.
        carryOutRemovals();
    }
    updateList_.tidy();
    fixedStepList_.tidy();
}

// Scenes -----------------------------------------------------------------------------------

bool Engine::hasScene(std::string_view name) const {
    if (!sceneSource_) return false;
    const auto& names = sceneSource_->sceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Engine::loadScene(std::string_view name) {
    pendingScene_ = std::string(name);
}

void Engine::loadScene(int position) {
    const auto* names = sceneSource_ ? &sceneSource_->sceneNames() : nullptr;
    if (!names || position < 0 || position >= static_cast<int>(names->size())) {
        log().error("Scene position " + std::to_string(position) + " is not in the scene list");
        return;
    }
    loadScene((*names)[static_cast<std::size_t>(position)]);
}

int Engine::activeScenePosition() const {
    if (!sceneSource_) return -1;
    const auto& names = sceneSource_->sceneNames();
    auto it = std::find(names.begin(), names.end(), activeScene_);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

bool Engine::loadSceneNow(const std::string& name) {
    const bool loaded = replaceScene(name);
    carryOutRemovals();
    return loaded;
}

void Engine::carryOutSceneLoad() {
    const std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    replaceScene(name);
}

bool Engine::replaceScene(const std::string& name) {
    if (!hasScene(name)) {
        log().error("Scene '" + name + "' is not in the scene list");
        return false;
    }
    std::vector<std::unique_ptr<SceneObject>> staged;
    if (!sceneSource_->build(name, *this, staged)) return false;

    for (const auto& root : roots_)
        if (!root->survivesSceneChanges()) {
            root->keptWhenRemoved_ = false; // a kept object goes with its scene
            removals_.push_back(root.get());
        }
    carryOutRemovals();

    activeScene_ = name;
    // Every object of the scene is in place before any creation step runs, so a creation
    // step can find the objects that come after its own.
    std::vector<SceneObject*> arrived;
    for (auto& root : staged) {
        arrived.push_back(root.get());
        adoptExisting(std::move(root), nullptr);
        arrived.back()->syncActiveFlags();
    }
    for (SceneObject* root : arrived)
        bringToLife(*root);
    log().info("Scene loaded: " + name);
    return true;
}

// Objects ----------------------------------------------------------------------------------

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent);
}

SceneObject* Engine::instantiate(const ObjectTemplate& objectTemplate) {
    return instantiate(objectTemplate, nullptr);
}

SceneObject* Engine::instantiate(const ObjectTemplate& objectTemplate, glm::vec3 position,
                                 glm::quat rotation) {
    const Placement placement{position, rotation};
    return instantiate(objectTemplate, &placement);
}

// A copy whose creation steps copy the same template again (a level icon whose manager's icon
// template is the icon itself) would never end; the inner copy is refused and logged.
SceneObject* Engine::instantiate(const ObjectTemplate& objectTemplate, const Placement* placement) {
    if (std::find(copying_.begin(), copying_.end(), &objectTemplate) != copying_.end()) {
        log().error("Template '" + objectTemplate.name() +
                    "' is not copied: a copy of it asks for another copy of it as it is made");
        return nullptr;
    }
    std::unique_ptr<SceneObject> copy = objectTemplate.build(*this);
    if (!copy) return nullptr;
    copy->setName(objectTemplate.name() + "(Clone)");
    if (placement) {
        copy->transform().setPosition(placement->position);
        copy->transform().setRotation(placement->rotation);
    }
    copying_.push_back(&objectTemplate);
    SceneObject& adopted = adopt(std::move(copy));
    copying_.pop_back();
    return &adopted;
}

SceneObject& Engine::adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject& adopted = *object;
    adoptExisting(std::move(object), parent);
    adopted.syncActiveFlags();
    bringToLife(adopted);
    return adopted;
}

void Engine::adoptExisting(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    hierarchyChanged(object->anyTaggedInSubtree());
    object->parent_ = parent;
    object->transform().parentChanged();
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        roots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Engine::takeOut(SceneObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    hierarchyChanged(object.anyTaggedInSubtree());
    object.parent_ = nullptr;
    object.transform().parentChanged();
    return owned;
}

// One pass over each list of siblings that lost objects, however many: leaving a scene of many
// objects costs the same per object as removing one.
void Engine::takeOutRemoved() {
    std::vector<ChildList*>& lists = removalLists_;
    lists.clear();
    for (const auto& ref : removalBatch_) {
        SceneObject* o = ref.get();
        // Objects under a parent that goes too leave with it.
        if (!o || (o->parent_ && o->parent_->removing_)) continue;
        auto* siblings = o->parent_ ? &o->parent_->children_ : &roots_;
        if (lists.empty() || lists.back() != siblings) lists.push_back(siblings);
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    ChildList& gone = removedObjects_;
    for (auto* siblings : lists) {
        // By hand rather than stable_partition, which borrows a buffer from the heap.
        auto kept = siblings->begin();
        for (auto& object : *siblings)
            (object->removing_ ? gone.emplace_back() : *kept++) = std::move(object);
        siblings->erase(kept, siblings->end());
    }
    bool anyTagged = false;
    for (auto& object : gone) {
        object->parent_ = nullptr;
        anyTagged = anyTagged || object->anyTaggedInSubtree();
    }
    if (!gone.empty()) hierarchyChanged(anyTagged);
    gone.clear();
}

void Engine::track(Component& component) {
    component.createdFrame_ = time_.frameCount;
    component.creationNumber_ = ++componentsMade_;
    ++liveComponentCount_;
    ComponentSteps::prepare(component);
}

void Engine::bringToLife(SceneObject& object) {
    if (object.live_) return;
    object.live_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        track(c);
        if (!object.activeInHierarchy_) continue;
        ComponentSteps::create(c);
        if (c.enabled() && object.activeInHierarchy_) ComponentSteps::enable(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        bringToLife(*object.children_[i]);
}

void Engine::destroy(SceneObject& object) {
    if (!object.removing_) removals_.push_back(&object);
}

void Engine::destroy(SceneObject& object, float delaySeconds) {
    timedRemovals_.push_back({&object, time_.gameTime + delaySeconds});
}

void Engine::carryOutQueuedRemovals() {
    while (!removals_.empty()) {
        std::vector<Ref<SceneObject>>& batch = removalBatch_;
        batch.swap(removals_);
        for (auto& ref : batch)
            if (SceneObject* o = ref.get(); o && o->keptWhenRemoved_ && !o->removing_) {
                setAside(*o);
                ref = nullptr;
            }
        bool anyRemoved = false;
        for (auto& ref : batch) {
            SceneObject* o = ref.get();
            if (!o) continue;
            // Asked for twice, or under an ancestor marked before it: its steps must run once.
            if (o->removing_) {
                ref = nullptr;
                continue;
            }
            markRemoving(*o);
            anyRemoved = true;
        }
        // A batch of kept objects only set aside (spent lasers, most often) leaves every list
        // as it was.
        if (anyRemoved) forgetRemoved();
        batch.clear();
    }
}

void Engine::forgetRemoved() {
    // An object under a parent that goes too gets its steps through the parent's walk.
    for (auto& ref : removalBatch_)
        if (SceneObject* o = ref.get(); o && !(o->parent_ && o->parent_->removing_)) runRemovalSteps(*o);
    routines_.stopRemoved();
    schedule_.cancelRemoved();
    for (auto& c : startQueue_)
        if (c && c->isBeingRemoved()) c = nullptr;
    updateList_.forgetRemoved();
    fixedStepList_.forgetRemoved();
    takeOutRemoved();
}

void Engine::setAside(SceneObject& object) {
    object.setActive(false);
    for (auto& removal : timedRemovals_)
        if (removal.object.get() == &object) removal.object = nullptr;
}

void Engine::reuse(SceneObject& object, glm::vec3 position, glm::quat rotation) {
    object.transform().setPosition(position);
    object.transform().setRotation(rotation);
    startAgain(object);
    object.setActive(true);
}

void Engine::startAgain(SceneObject& object) {
    for (auto& c : object.components_) {
        c->set(Component::kStarted, false);
        c->createdFrame_ = time_.frameCount;
        c->creationNumber_ = ++componentsMade_;
    }
    updateList_.reorder();
    fixedStepList_.reorder();
    for (auto& child : object.children_)
        startAgain(*child);
}

void Engine::markRemoving(SceneObject& object) {
    object.removing_ = true;
    for (auto& c : object.components_) {
        // A child removed in the same batch as its parent is reached twice.
        if (c->removing_) continue;
        c->removing_ = true;
        if (c->creationNumber_ != 0) --liveComponentCount_;
    }
    for (auto& child : object.children_)
        markRemoving(*child);
}

void Engine::runRemovalSteps(SceneObject& object) {
    // Disable steps see the object still in place; destroy steps follow for the whole subtree.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        ComponentSteps::disable(c);
        ComponentSteps::destroy(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        runRemovalSteps(*object.children_[i]);
}

// Finding ----------------------------------------------------------------------------------

SceneObject* Engine::findByName(std::string_view name, bool includeInactive) const {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (o.name() == name && (includeInactive || o.activeInHierarchy())) found = &o;
        return found == nullptr;
    });
    return found;
}

SceneObject* Engine::findByPath(std::string_view path) const {
    return findPathAmong(roots_, path);
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    const std::uint64_t revision = tag == SceneObject::kUntagged ? hierarchyRevision_ : taggedRevision_;
    auto kept =
        std::find_if(tagFinds_.begin(), tagFinds_.end(), [&](const TagFind& f) { return f.tag == tag; });
    if (kept != tagFinds_.end() && kept->revision == revision) return kept->found;
    SceneObject* found = nullptr;
    forEachActiveObject([&](SceneObject& o) {
        if (o.compareTag(tag)) found = &o;
        return found == nullptr;
    });
    if (kept == tagFinds_.end()) kept = tagFinds_.insert(tagFinds_.end(), {std::string(tag), 0, nullptr});
    kept->revision = revision;
    kept->found = found;
    return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    forEachActiveObject([&](SceneObject& o) {
        if (o.compareTag(tag)) found.push_back(&o);
        return true;
    });
    return found;
}

} // namespace sky
