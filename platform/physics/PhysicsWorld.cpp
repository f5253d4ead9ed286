#include "platform/physics/PhysicsWorld.h"

#include "platform/core/ComponentSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/SameBits.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace sky {

namespace {
/// A step that moves a still body by no more than this along each axis leaves it at rest.
constexpr float kRestingMove = 1e-5f;

float width(const auto& entry) {
    return entry.high.x - entry.low.x;
}

// The order of pairs, written out: the library's comparison of pairs goes through a three-way
// comparison that costs several times as much.
bool earlierPair(const std::pair<std::size_t, std::size_t>& a, const std::pair<std::size_t, std::size_t>& b) {
    return a.first < b.first || (a.first == b.first && a.second < b.second);
}

/// For a short list, or one nearly in order already: a pass or two puts it right.
template <class T, class Less> void insertionSort(std::vector<T>& list, Less less) {
    for (std::size_t n = 1; n < list.size(); ++n) {
        const T item = list[n];
        std::size_t m = n;
        for (; m > 0 && less(item, list[m - 1]); --m)
            list[m] = list[m - 1];
        list[m] = item;
    }
}

bool sameShape(const Shape& a, const Shape& b) {
    return a.kind == b.kind && a.centre == b.centre && a.halfExtents == b.halfExtents && a.radius == b.radius;
}

// Whether the entry's bounds reach the box at all: a cheap no before the shapes are asked.
bool boundsMeet(const auto& entry, glm::vec3 low, glm::vec3 high) {
    return entry.low.x <= high.x && entry.low.y <= high.y && entry.low.z <= high.z && entry.high.x >= low.x &&
           entry.high.y >= low.y && entry.high.z >= low.z;
}

// A pair or two at a time, which a plain loop copies for less than a ranged insert.
void appendPairs(std::vector<std::pair<std::size_t, std::size_t>>& to,
                 const std::vector<std::pair<std::size_t, std::size_t>>& from, std::size_t first,
                 std::size_t last) {
    for (std::size_t n = first; n < last; ++n)
        to.push_back(from[n]);
}

bool samePair(const Collider* a, const Collider* b, const Collider* c, const Collider* d) {
    return (a == c && b == d) || (a == d && b == c);
}

template <class Send> void tellComponents(SceneObject& object, Send send) {
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.isActiveAndEnabled()) send(c);
    }
}

constexpr auto kUnderABody = [](const SceneObject& object) {
    return object.getComponentInParent<Body>() != nullptr;
};

glm::vec3 nearestPoint(const Shape& shape, glm::vec3 towards) {
    if (shape.kind == Shape::Kind::Box)
        return glm::clamp(towards, shape.centre - shape.halfExtents, shape.centre + shape.halfExtents);
    const glm::vec3 offset = towards - shape.centre;
    const float length = glm::length(offset);
    return length > 0.f ? shape.centre + offset / length * shape.radius : shape.centre;
}
} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    engine_.provide(this);
    std::weak_ptr<bool> alive = alive_;
    engine_.addFixedStepHook([this, alive](float seconds) {
        if (!alive.expired()) step(seconds);
    });
}

PhysicsWorld::~PhysicsWorld() {
    if (engine_.service<PhysicsWorld>() == this) engine_.provide<PhysicsWorld>(nullptr);
}

void PhysicsWorld::add(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    colliders_.push_back(&collider);
    layoutStale_ = true;
}

void PhysicsWorld::remove(Collider& collider) {
    if (std::erase(colliders_, &collider) > 0) layoutStale_ = true;
    std::vector<Touch> ended;
    std::erase_if(touches_, [&](const Touch& t) {
        const bool involved = t.a == &collider || t.b == &collider;
        if (involved && t.trigger && t.began) ended.push_back(t);
        return involved;
    });
    for (const Touch& t : ended)
        sendTrigger(Report::Exit, t);
}

void PhysicsWorld::add(Body& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
    bodies_.push_back(&body);
    layoutStale_ = true;
}

void PhysicsWorld::remove(Body& body) {
    if (std::erase(bodies_, &body) > 0) layoutStale_ = true;
}

void PhysicsWorld::step(float seconds) {
    const bool sameLayout = refreshEntries();
    moveBodies(seconds);
    if (findTouches(sameLayout)) {
        goOnTouching();
    } else {
        if (sameLayout)
            compareByPairs();
        else
            compare();
        std::swap(touches_, found_);
        std::swap(touchPairs_, allPairs_);
    }
    deliver();
}

// Inline: most calls find the kept volume still good.
inline const Shape& PhysicsWorld::keptShape(Collider& collider, const Transform& placement) {
    if (collider.shapeKept_ && collider.keptChange_ == placement.changeCount()) return collider.keptShape_;
    return placeKeptShape(collider, placement);
}

const Shape& PhysicsWorld::keptShape(Collider& collider) {
    return keptShape(collider, collider.transform());
}

// The kit moves and turns bodies at every frame but seldom scales them: then only the centre
// is placed anew, by the very sum worldShape() works it out with. The scale is compared bit
// for bit, so that a zero of the other sign sizes the volume anew too.
const Shape& PhysicsWorld::placeKeptShape(Collider& collider, const Transform& placement) {
    const glm::vec3 scale = placement.lossyScale();
    if (collider.shapeKept_ && sameBits(scale, collider.keptScale_)) {
        // A volume centred on its object's origin (the fighters' boxes) is centred on its position.
        collider.keptShape_.centre = collider.centre == glm::vec3(0.f)
                                         ? placement.position()
                                         : placement.transformPoint(collider.centre);
    } else {
        collider.keptShape_ = collider.worldShape();
        collider.keptScale_ = scale;
        collider.shapeKept_ = true;
    }
    collider.keptChange_ = placement.changeCount();
    return collider.keptShape_;
}

// The moving entries' volumes as the step begins; the layout is worked out again when what is
// fixed, or what moves with a body, may have changed. True when the layout is kept.
bool PhysicsWorld::refreshEntries() {
    if (!layoutStale_ && (bodyStartedOrStopped() || movingEntriesRegrouped() || fixedEntryMoved()))
        layoutStale_ = true;
    if (layoutStale_) {
        buildLayout();
        return false;
    }
    for (std::size_t i : moving_) {
        Entry& e = entries_[i];
        if (!e.placed && e.placement->changeCount() == e.change) continue;
        refreshShape(e);
        e.placed = false;
    }
    return true;
}

// The usual call finds the collider's kept volume the one the entry last took, moved since but
// not scaled: then only the centre is placed anew, in the entry and the collider alike, by the
// sum placeKeptShape() would use, and the extent the entry keeps still holds.
void PhysicsWorld::refreshShape(Entry& e) {
    Collider& c = *e.collider;
    const Transform& placement = *e.placement;
    const std::uint32_t change = placement.changeCount();
    if (c.shapeKept_ && c.keptChange_ == e.change && change != e.change &&
        sameBits(placement.lossyScale(), c.keptScale_)) {
        const glm::vec3 centre =
            c.centre == glm::vec3(0.f) ? placement.position() : placement.transformPoint(c.centre);
        c.keptShape_.centre = centre;
        c.keptChange_ = change;
        e.shape.centre = centre;
        e.change = change;
        e.low = centre - e.extent;
        e.high = centre + e.extent;
        return;
    }
    e.shape = keptShape(c, placement);
    e.change = e.collider->keptChange_;
    e.extent = e.shape.extent();
    e.low = e.shape.centre - e.extent;
    e.high = e.shape.centre + e.extent;
}

bool PhysicsWorld::bodyStartedOrStopped() const {
    for (std::size_t k = 0; k < bodies_.size(); ++k)
        if (bodies_[k]->moves() != bodyLayout_[k].moves) return true;
    return false;
}

// An object moves with a body when it or an ancestor has a moving body: what a body carries
// along is not ground for other bodies, nor for itself.
bool PhysicsWorld::carried(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (std::binary_search(movingObjects_.begin(), movingObjects_.end(), o)) return true;
    return false;
}

// Only a new parent somewhere can take a moving entry to or from a moving body (whether a
// body moves is looked at before); true when one has gone over. Which bodies ride on others
// is worked out again with it.
bool PhysicsWorld::movingEntriesRegrouped() {
    if (Transform::regroupCount() == regroupsSeen_) return false;
    regroupsSeen_ = Transform::regroupCount();
    for (std::size_t i : moving_)
        if (carried(entries_[i].collider->object()) != entries_[i].movesWithBody) return true;
    for (std::size_t k = 0; k < bodies_.size(); ++k)
        bodyLayout_[k].carriedByAnother = carriedByAnotherBody(*bodies_[k]);
    return false;
}

// A fixed collider that has been moved stays among the moving ones from then on, so that one
// moved every step costs a single new layout.
bool PhysicsWorld::fixedEntryMoved() {
    if (!fixedPlacementChanged()) return false;
    bool moved = false;
    for (const auto* list : {&fixed_, &wideFixed_})
        for (std::size_t i : *list) {
            if (entries_[i].placement->changeCount() == entries_[i].change) continue;
            entries_[i].collider->movesOnItsOwn_ = true;
            moved = true;
        }
    return moved;
}

bool PhysicsWorld::fixedPlacementChanged() const {
    for (const auto& [placement, change] : fixedPlacements_)
        if (placement->changeCount() != change) return true;
    return false;
}

void PhysicsWorld::buildLayout() {
    regroupsSeen_ = Transform::regroupCount();
    movingObjects_.clear();
    for (const Body* body : bodies_)
        if (body->moves()) movingObjects_.push_back(&body->object());
    std::sort(movingObjects_.begin(), movingObjects_.end());
    entries_.clear();
    near_.clear();
    nearInUse_ = 0;
    moving_.clear();
    uncarried_.clear();
    fixed_.clear();
    movingSolids_.clear();
    carriedSolids_.clear();
    for (Collider* c : colliders_) {
        const Shape& shape = keptShape(*c);
        const bool withBody = carried(c->object());
        const bool fixed = !withBody && !c->movesOnItsOwn_;
        entries_.push_back({c, &c->transform(), shape, shape.extent(), shape.low(), shape.high(),
                            c->keptChange_, withBody, fixed, !c->isTrigger});
        const std::size_t i = entries_.size() - 1;
        (fixed ? fixed_ : moving_).push_back(i);
        if (!fixed && !withBody) uncarried_.push_back(i);
        if (c->isTrigger) continue;
        if (withBody)
            carriedSolids_.push_back({&c->object(), i});
        else if (!fixed)
            movingSolids_.push_back(i);
    }
    std::sort(carriedSolids_.begin(), carriedSolids_.end());
    // Room for a pair per moving entry, so that pairs first met in play need no more.
    sweptPairs_.reserve(moving_.size());
    lastSweptPairs_.reserve(moving_.size());
    layOutBodies();
    order_.clear();
    for (std::size_t i : moving_)
        order_.push_back({0.f, i});
    sortByLowX(fixed_);
    fixedPairs_.clear();
    sweep(fixed_, fixedPairs_);
    std::sort(fixedPairs_.begin(), fixedPairs_.end());
    setWideApart(fixed_, wideFixed_);
    widestFixed_ = widest(fixed_);
    fixedPlacements_.clear();
    for (const auto* list : {&fixed_, &wideFixed_})
        for (std::size_t i : *list)
            fixedPlacements_.emplace_back(entries_[i].placement, entries_[i].change);
    layoutStale_ = false;
}

// Each body's solid colliders, and whether it rides on another moving body.
void PhysicsWorld::layOutBodies() {
    bodyLayout_.clear();
    for (Body* body : bodies_) {
        const auto [first, last] =
            std::equal_range(carriedSolids_.begin(), carriedSolids_.end(),
                             std::pair<const SceneObject*, std::size_t>(&body->object(), 0),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
        bodyLayout_.push_back({&body->transform(),
                               body->moves(),
                               carriedByAnotherBody(*body),
                               static_cast<std::size_t>(first - carriedSolids_.begin()),
                               static_cast<std::size_t>(last - carriedSolids_.begin()),
                               {}});
    }
}

// A few volumes far wider than the rest (the ground, a long wall) would make every search
// reach across the whole sorted list; they are checked against everything instead.
void PhysicsWorld::setWideApart(std::vector<std::size_t>& order, std::vector<std::size_t>& wide) {
    wide.clear();
    if (order.size() < 8) return;
    widths_.clear();
    for (std::size_t i : order)
        widths_.push_back(width(entries_[i]));
    auto middle = widths_.begin() + static_cast<std::ptrdiff_t>(widths_.size() / 2);
    std::nth_element(widths_.begin(), middle, widths_.end());
    const float limit = 8.f * *middle;
    std::erase_if(order, [&](std::size_t i) {
        if (width(entries_[i]) <= limit) return false;
        wide.push_back(i);
        return true;
    });
}

float PhysicsWorld::widest(const std::vector<std::size_t>& order) const {
    float most = 0.f;
    for (std::size_t i : order)
        most = std::max(most, width(entries_[i]));
    return most;
}

bool PhysicsWorld::lowerX(std::size_t a, std::size_t b) const {
    return entries_[a].low.x < entries_[b].low.x || (entries_[a].low.x == entries_[b].low.x && a < b);
}

void PhysicsWorld::sortByLowX(std::vector<std::size_t>& order) const {
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return lowerX(a, b); });
}

// The moving entries by their low X as it is now; the last step's order is nearly this one's,
// which an insertion sort puts right in a pass or two. The ends are kept beside the indices, so
// that the sort and the sweep compare them without going to the entries.
void PhysicsWorld::sortMoving(bool nearlySorted) {
    for (ByLowX& o : order_)
        o.lowX = entries_[o.index].low.x;
    constexpr auto lower = [](const ByLowX& a, const ByLowX& b) {
        return a.lowX < b.lowX || (a.lowX == b.lowX && a.index < b.index);
    };
    if (nearlySorted)
        insertionSort(order_, lower);
    else
        std::sort(order_.begin(), order_.end(), lower);
}

// A body is moved once, by its own step and the pushes that take it out of solids, which are
// worked out on its volumes as gathered; one carried by another moving body has its volumes
// worked out again after its move, since the carrier may have moved before it.
void PhysicsWorld::moveBodies(float seconds) {
    std::swap(pushed_, lastPushed_);
    pushed_.clear();
    std::swap(movingFixedPairs_, lastMovingFixedPairs_);
    movingFixedPairs_.clear();
    // Nothing here adds or removes bodies: the lists are read once.
    Body* const* const bodies = bodies_.data();
    BodyLayout* const layouts = bodyLayout_.data();
    const std::size_t count = bodies_.size();
    const bool solidsStill = movingSolids_.empty();
    for (std::size_t k = 0; k < count; ++k) {
        Body& body = *bodies[k];
        BodyLayout& laid = layouts[k];
        if (!laid.moves) continue;
        if (solidsStill && stillResting(body, laid, seconds)) {
            keepResting(laid);
            continue;
        }
        const std::size_t firstPush = pushed_.size();
        if (body.useGravity) body.velocity.y -= gravity * seconds;
        const glm::vec3 step = body.velocity * seconds;
        if (laid.carriedByAnother) {
            laid.placement->translate(step);
            laid.placement->translate(pushCarriedOutOfSolids(body, laid));
            laid.rest.resting = false;
        } else {
            const glm::vec3 offset = step + pushOutOfSolids(body, laid, step);
            laid.placement->translate(offset);
            noteRest(body, laid, seconds, offset, firstPush);
        }
    }
    Entry* const entries = entries_.data();
    for (std::size_t i : moving_) {
        Entry& e = entries[i];
        if (e.movesWithBody && !e.placed && e.placement->changeCount() != e.change) refreshShape(e);
    }
}

// A body has come to rest when the step has left it still and all but where it was: held by
// gravity against the ground, or floating still. Until something changes it, another step
// would do the same again, so it is not worked out again (nor left to sink by rounding).
void PhysicsWorld::noteRest(const Body& body, BodyLayout& laid, float seconds, glm::vec3 offset,
                            std::size_t firstPush) {
    Rest& rest = laid.rest;
    rest.resting = body.velocity == glm::vec3(0.f) &&
                   glm::all(glm::lessThanEqual(glm::abs(offset), glm::vec3(kRestingMove)));
    if (!rest.resting) return;
    rest.change = laid.placement->changeCount();
    rest.seconds = seconds;
    rest.gravity = gravity;
    rest.useGravity = body.useGravity;
    rest.firstPush = firstPush;
    rest.lastPush = pushed_.size();
}

// Nothing that the step reads has changed: not the body's placement, velocity or gravity, nor
// the solids (a new layout forgets every rest, and while a solid is moved by other means, which
// may come by, no body rests).
bool PhysicsWorld::stillResting(const Body& body, const BodyLayout& laid, float seconds) const {
    const Rest& rest = laid.rest;
    return rest.resting && !laid.carriedByAnother && laid.placement->changeCount() == rest.change &&
           body.velocity == glm::vec3(0.f) && seconds == rest.seconds && gravity == rest.gravity &&
           body.useGravity == rest.useGravity;
}

// The resting body still touches what it was pushed out of.
void PhysicsWorld::keepResting(BodyLayout& laid) {
    const std::size_t first = pushed_.size();
    appendPairs(pushed_, lastPushed_, laid.rest.firstPush, laid.rest.lastPush);
    laid.rest.firstPush = first;
    laid.rest.lastPush = pushed_.size();
}

bool PhysicsWorld::carriedByAnotherBody(const Body& body) const {
    const SceneObject* parent = body.object().parent();
    return parent && carried(*parent);
}

// Inline: a body on the ground comes here at every step.
inline bool PhysicsWorld::pushOutOf(Body& body, std::size_t own, std::size_t solid, Shape& shape,
                                    glm::vec3& pushed) {
    glm::vec3 push;
    if (!shape.pushOut(entries_[solid].shape, push)) return false;
    pushed += push;
    pushed_.push_back(std::minmax(own, solid));
    shape.centre += push;
    const glm::vec3 normal = glm::normalize(push);
    body.velocity -= normal * std::min(0.f, glm::dot(body.velocity, normal));
    if (normal.y > 0.5f) body.grounded_ = true;
    return true;
}

glm::vec3 PhysicsWorld::pushOutOfSolids(Body& body, const BodyLayout& laid, glm::vec3 step) {
    body.grounded_ = false;
    glm::vec3 pushed(0.f);
    for (std::size_t s = laid.firstSolid; s < laid.lastSolid; ++s) {
        const std::size_t own = carriedSolids_[s].second;
        Entry& entry = entries_[own];
        // The body has not been moved yet: its volume is where the step and the pushes so far
        // take it (a move of the object moves each of its colliders by just as much). It is
        // pushed in place, so that the entry's volume is just where the pushes leave it.
        Shape& shape = entry.shape;
        shape.centre += step + pushed;
        const glm::vec3 low = shape.centre - 3.f * entry.extent, high = shape.centre + 3.f * entry.extent;
        const auto near = nearFixed(entry, low, high);
        Unsettled unsettled;
        if (movingSolids_.empty()) {
            // The solids near enough to be reached, taken in the order they were enabled, so
            // that a body wedged between several is pushed the same way every run.
            for (std::size_t n = 0; n < near.size(); ++n) {
                const Entry& other = entries_[near[n]];
                if (!boundsMeet(other, low, high)) continue;
                if (!other.solid)
                    unsettled.trigger = true;
                else if (pushOutOf(body, own, near[n], shape, pushed))
                    unsettled.lastPush = n + 1;
            }
        } else {
            pushOutOfCandidates(body, own, near, low, high, shape, pushed);
            unsettled = {near.size() + 1, true};
        }
        entry.low = shape.centre - entry.extent;
        entry.high = shape.centre + entry.extent;
        entry.placed = true;
        findFixedPairs(own, near, low, high, unsettled);
    }
    return pushed;
}

// A body riding on another has its volumes worked out anew, its carrier having moved since.
glm::vec3 PhysicsWorld::pushCarriedOutOfSolids(Body& body, const BodyLayout& laid) {
    body.grounded_ = false;
    glm::vec3 pushed(0.f);
    for (std::size_t s = laid.firstSolid; s < laid.lastSolid; ++s) {
        const std::size_t own = carriedSolids_[s].second;
        Entry& entry = entries_[own];
        Shape shape = keptShape(*entry.collider, *entry.placement);
        shape.centre += pushed;
        const glm::vec3 extent = shape.extent();
        const glm::vec3 low = shape.centre - 3.f * extent, high = shape.centre + 3.f * extent;
        pushOutOfCandidates(body, own, nearFixed(entry, low, high), low, high, shape, pushed);
    }
    return pushed;
}

// The solids among the near fixed ones and those moved otherwise whose bounds meet the box, in
// entry order (each near list is kept in it).
void PhysicsWorld::pushOutOfCandidates(Body& body, std::size_t own, std::span<const std::size_t> near,
                                       glm::vec3 low, glm::vec3 high, Shape& shape, glm::vec3& pushed) {
    candidates_.clear();
    for (std::size_t i : near)
        if (entries_[i].solid && boundsMeet(entries_[i], low, high)) candidates_.push_back(i);
    for (std::size_t i : movingSolids_)
        if (boundsMeet(entries_[i], low, high)) candidates_.push_back(i);
    if (!movingSolids_.empty()) std::sort(candidates_.begin(), candidates_.end());
    for (std::size_t i : candidates_)
        pushOutOf(body, own, i, shape, pushed);
}

// The volume's pairs with fixed entries, beyond those it was pushed out of: each solid looked
// at after the last push was looked at where the volume ends up, and found apart, so only those
// before it, and the triggers, are asked again. That holds while the pushes have left the
// volume within the reach they were looked for in; beyond it, the fixed entries are searched
// afresh. The pairs found are not all of the volume's, so they are not kept for a later step.
void PhysicsWorld::findFixedPairs(std::size_t i, std::span<const std::size_t> near, glm::vec3 low,
                                  glm::vec3 high, Unsettled unsettled) {
    Entry& e = entries_[i];
    if (!glm::all(glm::greaterThanEqual(e.low, low)) || !glm::all(glm::lessThanEqual(e.high, high))) {
        searchFixed(i);
    } else if (unsettled.lastPush > 1 || unsettled.trigger) {
        for (std::size_t n = 0; n < near.size(); ++n)
            if (entries_[near[n]].solid ? n + 1 < unsettled.lastPush : unsettled.trigger)
                consider(i, near[n], movingFixedPairs_);
    }
    e.searched = false;
}

std::span<const std::size_t> PhysicsWorld::nearFixed(Entry& entry, const glm::vec3& low,
                                                     const glm::vec3& high) {
    const bool within = entry.nearKnown && low.x >= entry.nearLow.x && low.y >= entry.nearLow.y &&
                        low.z >= entry.nearLow.z && high.x <= entry.nearHigh.x &&
                        high.y <= entry.nearHigh.y && high.z <= entry.nearHigh.z;
    if (!within) gatherNear(entry, low, high);
    return {near_.data() + entry.firstNear, entry.lastNear - entry.firstNear};
}

// The box is widened by the entry's own size (half a unit at least), which a body walking or
// falling crosses in a few steps rather than in one.
void PhysicsWorld::gatherNear(Entry& entry, glm::vec3 low, glm::vec3 high) {
    if (entry.nearKnown) nearInUse_ -= entry.lastNear - entry.firstNear;
    entry.nearKnown = false;
    if (near_.size() > 2 * nearInUse_ + 64) compactNear();
    const glm::vec3 reach = high - low;
    const float margin = std::max(0.5f, std::max({reach.x, reach.y, reach.z}) / 6.f);
    entry.nearLow = low - glm::vec3(margin);
    entry.nearHigh = high + glm::vec3(margin);
    entry.firstNear = near_.size();
    // No fixed entry that starts further left than the widest one can reach the box.
    const float from = entry.nearLow.x - widestFixed_;
    auto start = std::partition_point(fixed_.begin(), fixed_.end(),
                                      [&](std::size_t f) { return entries_[f].low.x < from; });
    for (auto it = start; it != fixed_.end() && entries_[*it].low.x <= entry.nearHigh.x; ++it)
        if (boundsMeet(entries_[*it], entry.nearLow, entry.nearHigh)) near_.push_back(*it);
    for (std::size_t f : wideFixed_)
        if (boundsMeet(entries_[f], entry.nearLow, entry.nearHigh)) near_.push_back(f);
    std::sort(near_.begin() + static_cast<std::ptrdiff_t>(entry.firstNear), near_.end());
    entry.lastNear = near_.size();
    entry.nearKnown = true;
    nearInUse_ += entry.lastNear - entry.firstNear;
}

// In place, each range moved down in the order they lie, so that the buffer keeps its room and
// a steady step allocates nothing.
void PhysicsWorld::compactNear() {
    candidates_.clear();
    for (std::size_t i : moving_)
        if (entries_[i].nearKnown) candidates_.push_back(i);
    std::sort(candidates_.begin(), candidates_.end(),
              [this](std::size_t a, std::size_t b) { return entries_[a].firstNear < entries_[b].firstNear; });
    std::size_t end = 0;
    for (std::size_t i : candidates_) {
        Entry& e = entries_[i];
        const auto from = near_.begin() + static_cast<std::ptrdiff_t>(e.firstNear);
        std::copy(from, near_.begin() + static_cast<std::ptrdiff_t>(e.lastNear),
                  near_.begin() + static_cast<std::ptrdiff_t>(end));
        e.lastNear = end + (e.lastNear - e.firstNear);
        e.firstNear = end;
        end = e.lastNear;
    }
    near_.resize(end);
}

template <class IndexOf, class LowXOf>
void PhysicsWorld::sweepOver(std::size_t size, IndexOf indexOf, LowXOf lowXOf,
                             std::vector<Pair>& pairs) const {
    for (std::size_t n = 0; n < size; ++n) {
        const Entry& first = entries_[indexOf(n)];
        for (std::size_t m = n + 1; m < size; ++m) {
            if (lowXOf(m) >= first.high.x) break;
            const Entry& second = entries_[indexOf(m)];
            if (!boundsMeet(second, first.low, first.high) ||
                &first.collider->object() == &second.collider->object() ||
                !first.shape.overlaps(second.shape))
                continue;
            pairs.push_back(std::minmax(indexOf(n), indexOf(m)));
        }
    }
}

void PhysicsWorld::sweep(const std::vector<std::size_t>& order, std::vector<Pair>& pairs) const {
    sweepOver(
        order.size(), [&](std::size_t k) { return order[k]; },
        [&](std::size_t k) { return entries_[order[k]].low.x; }, pairs);
}

// Over the moving entries in the order sortMoving() left them in, their low ends kept beside them.
void PhysicsWorld::sweepMoving(std::vector<Pair>& pairs) const {
    const ByLowX* const order = order_.data();
    sweepOver(
        order_.size(), [order](std::size_t k) { return order[k].index; },
        [order](std::size_t k) { return order[k].lowX; }, pairs);
}

void PhysicsWorld::consider(std::size_t i, std::size_t j, std::vector<Pair>& pairs) const {
    const Entry* first = &entries_[i];
    const Entry* second = &entries_[j];
    // Bounds apart rule the pair out whichever way round: most near ones go no further.
    if (!boundsMeet(*second, first->low, first->high)) return;
    if (second->low.x < first->low.x || (second->low.x == first->low.x && j < i)) std::swap(first, second);
    if (second->low.x >= first->high.x || &first->collider->object() == &second->collider->object() ||
        !first->shape.overlaps(second->shape))
        return;
    pairs.push_back(std::minmax(i, j));
}

// The fixed entries within the entry's reach, each asked whether it meets the entry.
void PhysicsWorld::searchFixed(std::size_t i) {
    Entry& e = entries_[i];
    for (std::size_t f : nearFixed(e, e.shape.centre - 3.f * e.extent, e.shape.centre + 3.f * e.extent))
        consider(i, f, movingFixedPairs_);
}

// Each moving entry against the kept order of the fixed ones; one whose volume is just where it
// was at the last search (a body at rest, say) meets the same fixed ones as then.
void PhysicsWorld::sweepMovingAgainstFixed() {
    for (std::size_t i : moving_) {
        Entry& e = entries_[i];
        if (e.placed) continue; // its pairs were found as it was pushed
        const std::size_t first = movingFixedPairs_.size();
        if (e.searched && sameShape(e.searchedShape, e.shape)) {
            appendPairs(movingFixedPairs_, lastMovingFixedPairs_, e.firstFixedPair, e.lastFixedPair);
        } else {
            searchFixed(i);
            e.searched = true;
            e.searchedShape = e.shape;
        }
        e.firstFixedPair = first;
        e.lastFixedPair = movingFixedPairs_.size();
    }
}

// The pairs are put in the order of a pair-by-pair search (enabling order), which is the order
// their reports are delivered in.
bool PhysicsWorld::findTouches(bool sameLayout) {
    sortMoving(sameLayout);
    std::swap(sweptPairs_, lastSweptPairs_);
    sweptPairs_.clear();
    sweepMoving(sweptPairs_);
    insertionSort(sweptPairs_, earlierPair); // a sweep finds a few pairs
    sweepMovingAgainstFixed();
    // Each entry's pairs are found in an order of their own: the same lists as the last step's
    // are the same pairs, and lastPairs_ (kept from the step that last sorted them) still holds.
    if (sameLayout && sweptPairs_ == lastSweptPairs_ && movingFixedPairs_ == lastMovingFixedPairs_ &&
        pushed_ == lastPushed_)
        return true;
    pairs_.assign(sweptPairs_.begin(), sweptPairs_.end());
    pairs_.insert(pairs_.end(), movingFixedPairs_.begin(), movingFixedPairs_.end());
    pairs_.insert(pairs_.end(), pushed_.begin(), pushed_.end());
    std::sort(pairs_.begin(), pairs_.end(), earlierPair);
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
    // The pairs among the fixed entries hold with the layout, so the rest tells it all.
    if (sameLayout && pairs_ == lastPairs_) return true;
    // Copied rather than swapped, so that each buffer keeps the room it has grown to.
    lastPairs_.assign(pairs_.begin(), pairs_.end());
    // Grown as a resize grows it rather than to the exact size, so that a steady step allocates nothing.
    allPairs_.resize(pairs_.size() + fixedPairs_.size());
    if (fixedPairs_.empty())
        std::copy(pairs_.begin(), pairs_.end(), allPairs_.begin());
    else
        std::merge(pairs_.begin(), pairs_.end(), fixedPairs_.begin(), fixedPairs_.end(), allPairs_.begin(),
                   earlierPair);
    found_.clear();
    for (const auto& [i, j] : allPairs_) {
        Collider* a = entries_[i].collider;
        Collider* b = entries_[j].collider;
        found_.push_back({a, b, a->isTrigger || b->isTrigger});
    }
    return false;
}

// As compareByPairs() for a step with the pairs of the last, without making the touches again:
// whether a pair is a trigger's is asked again, since a collider may have been made one.
void PhysicsWorld::goOnTouching() {
    reports_.clear();
    for (std::size_t k = 0; k < touches_.size(); ++k) {
        Touch& t = touches_[k];
        t.trigger = t.a->isTrigger || t.b->isTrigger;
        if (t.trigger) reports_.push_back({Report::Stay, t, k});
    }
}

bool PhysicsWorld::wasTouching(const Touch& touch) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [&](const Touch& o) { return samePair(touch.a, touch.b, o.a, o.b); });
}

bool PhysicsWorld::isTouching(const Touch& touch) const {
    return std::any_of(found_.begin(), found_.end(),
                       [&](const Touch& o) { return samePair(touch.a, touch.b, o.a, o.b); });
}

// Every touch against every earlier one; for a step that has worked out its layout anew, in
// which the entries are not those the earlier touches were found among.
void PhysicsWorld::compare() {
    for (Touch& t : found_)
        if (const Touch* before = current(t)) t.began = before->began;
    reports_.clear();
    for (std::size_t n = 0; n < found_.size(); ++n) {
        const Touch& t = found_[n];
        if (!wasTouching(t))
            reports_.push_back({t.trigger ? Report::Enter : Report::Contact, t, n});
        else if (t.trigger)
            reports_.push_back({Report::Stay, t, n});
    }
    for (const Touch& t : touches_)
        if (t.trigger && t.began && !isTouching(t)) reports_.push_back({Report::Exit, t, 0});
}

// The same reports as compare(), found by walking this step's and the last step's sorted pairs
// of entries side by side.
void PhysicsWorld::compareByPairs() {
    reports_.clear();
    std::size_t k = 0;
    for (std::size_t n = 0; n < found_.size(); ++n) {
        while (k < touchPairs_.size() && earlierPair(touchPairs_[k], allPairs_[n]))
            ++k;
        Touch& t = found_[n];
        if (k < touchPairs_.size() && touchPairs_[k] == allPairs_[n]) {
            t.began = touches_[k].began;
            if (t.trigger) reports_.push_back({Report::Stay, t, n});
        } else {
            reports_.push_back({t.trigger ? Report::Enter : Report::Contact, t, n});
        }
    }
    std::size_t n = 0;
    for (std::size_t m = 0; m < touches_.size(); ++m) {
        while (n < allPairs_.size() && earlierPair(allPairs_[n], touchPairs_[m]))
            ++n;
        const Touch& t = touches_[m];
        if (t.trigger && t.began && !(n < allPairs_.size() && allPairs_[n] == touchPairs_[m]))
            reports_.push_back({Report::Exit, t, 0});
    }
}

PhysicsWorld::Touch* PhysicsWorld::current(const Touch& touch) {
    for (Touch& t : touches_)
        if (samePair(t.a, t.b, touch.a, touch.b)) return &t;
    return nullptr;
}

// A report's touch is where the report was made for it unless a callback has removed touches.
PhysicsWorld::Touch* PhysicsWorld::liveTouch(const Pending& pending) {
    if (pending.index < touches_.size()) {
        Touch& t = touches_[pending.index];
        if (samePair(t.a, t.b, pending.touch.a, pending.touch.b)) return &t;
    }
    return current(pending.touch);
}

void PhysicsWorld::deliver() {
    // A callback may disable colliders: a pair that has ended since is skipped, and a pair
    // that had not yet begun ends without an exit.
    for (const Pending& p : reports_) {
        if (p.report == Report::Exit) {
            sendTrigger(Report::Exit, p.touch);
            continue;
        }
        Touch* live = liveTouch(p);
        if (!live) continue;
        if (live->began != (p.report == Report::Stay)) continue;
        live->began = true;
        if (p.report == Report::Contact)
            sendContact(p.touch);
        else
            sendTrigger(p.report, p.touch);
    }
}

void PhysicsWorld::sendContact(const Touch& touch) {
    const Shape a = touch.a->worldShape();
    const Shape b = touch.b->worldShape();
    const glm::vec3 push = a.pushOut(b).value_or(glm::vec3(0, 1, 0));
    const glm::vec3 normal = glm::length(push) > 0.f ? glm::normalize(push) : glm::vec3(0, 1, 0);
    const glm::vec3 point = nearestPoint(b, a.centre);
    SceneObject& first = touch.a->object();
    SceneObject& second = touch.b->object();
    tellComponents(first, [&](Component& c) { ComponentSteps::contact(c, Contact{&second, point, normal}); });
    tellComponents(second, [&](Component& c) {
        ComponentSteps::contact(c, Contact{&first, point, -normal});
    });
}

void PhysicsWorld::sendTrigger(Report report, const Touch& touch) {
    SceneObject& first = touch.a->object();
    SceneObject& second = touch.b->object();
    auto send = [report](Component& c, SceneObject& other) {
        if (report == Report::Enter) ComponentSteps::triggerEnter(c, other);
        if (report == Report::Stay) ComponentSteps::triggerStay(c, other);
        if (report == Report::Exit) ComponentSteps::triggerExit(c, other);
    };
    tellComponents(first, [&](Component& c) { send(c, second); });
    tellComponents(second, [&](Component& c) { send(c, first); });
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                const IgnoreRule& ignore) const {
    return cast(origin, direction, maxDistance, ignore, false);
}

std::optional<RaycastHit> PhysicsWorld::raycastPastBodies(glm::vec3 origin, glm::vec3 direction,
                                                          float maxDistance) const {
    return cast(origin, direction, maxDistance, IgnoreRule(kUnderABody), true);
}

std::optional<RaycastHit> PhysicsWorld::cast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                             const IgnoreRule& ignore, bool pastBodies) const {
    if (glm::length(direction) <= 0.f || maxDistance < 0.f) return std::nullopt;
    const glm::vec3 unit = glm::normalize(direction);
    const glm::vec3 end = origin + unit * maxDistance;
    // A little wider than the ray, so that rounding never keeps out a collider it meets.
    const glm::vec3 margin(1e-3f * (1.f + maxDistance));
    const Ray ray{origin, unit, maxDistance, glm::min(origin, end) - margin, glm::max(origin, end) + margin};
    std::optional<Nearest> nearest;
    if (layoutCurrent()) {
        testMoving(ray, ignore, pastBodies, nearest);
        testFixed(ray, ignore, nearest);
    } else {
        testEach(ray, ignore, nearest);
    }
    if (!nearest) return std::nullopt;
    Collider* c = colliders_[nearest->index];
    return RaycastHit{&c->object(), c, origin + unit * nearest->distance, nearest->distance};
}

// What moves with a body has a body above it for as long as no object changes parents: a body
// disabled or removed since the step looked has already made the layout stale.
void PhysicsWorld::testMoving(const Ray& ray, const IgnoreRule& ignore, bool pastBodies,
                              std::optional<Nearest>& nearest) const {
    const bool passCarried = pastBodies && Transform::regroupCount() == regroupsSeen_;
    for (std::size_t i : passCarried ? uncarried_ : moving_)
        if (!entries_[i].collider->isTrigger)
            testNear(i, keptShape(*entries_[i].collider, *entries_[i].placement), ray, ignore, nearest);
}

// The step's layout serves a ray while it still holds every collider and no fixed one has
// moved since; the moving ones are looked at one by one anyway.
bool PhysicsWorld::layoutCurrent() const {
    return !layoutStale_ && !fixedPlacementChanged();
}

void PhysicsWorld::testEach(const Ray& ray, const IgnoreRule& ignore, std::optional<Nearest>& nearest) const {
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        if (!colliders_[i]->isTrigger) testNear(i, keptShape(*colliders_[i]), ray, ignore, nearest);
}

// The fixed entries whose bounds can meet the ray's, by their order along X.
void PhysicsWorld::testFixed(const Ray& ray, const IgnoreRule& ignore,
                             std::optional<Nearest>& nearest) const {
    const float from = ray.low.x - widestFixed_;
    auto start = std::partition_point(fixed_.begin(), fixed_.end(),
                                      [&](std::size_t f) { return entries_[f].low.x < from; });
    auto test = [&](std::size_t i) {
        const Entry& e = entries_[i];
        if (boundsMeet(e, ray.low, ray.high) && !e.collider->isTrigger)
            testEntry(i, e.shape, ray, ignore, nearest);
    };
    for (auto it = start; it != fixed_.end() && entries_[*it].low.x <= ray.high.x; ++it)
        test(*it);
    for (std::size_t i : wideFixed_)
        test(i);
}

void PhysicsWorld::testNear(std::size_t i, const Shape& shape, const Ray& ray, const IgnoreRule& ignore,
                            std::optional<Nearest>& nearest) const {
    const glm::vec3 extent = shape.extent();
    const glm::vec3 low = shape.centre - extent, high = shape.centre + extent;
    if (low.x > ray.high.x || low.y > ray.high.y || low.z > ray.high.z || high.x < ray.low.x ||
        high.y < ray.low.y || high.z < ray.low.z)
        return;
    testEntry(i, shape, ray, ignore, nearest);
}

// Of two colliders met at the same distance, the first enabled is the hit.
void PhysicsWorld::testEntry(std::size_t i, const Shape& shape, const Ray& ray, const IgnoreRule& ignore,
                             std::optional<Nearest>& nearest) const {
    const auto entry = shape.rayEntry(ray.origin, ray.unit);
    if (!entry || *entry > ray.length) return;
    if (nearest && (*entry > nearest->distance || (*entry == nearest->distance && i > nearest->index)))
        return;
    // Asked last: a rule may walk the object's parents, and most colliders are missed or further.
    if (ignore && ignore(colliders_[i]->object())) return;
    nearest = Nearest{i, *entry};
}

} // namespace sky
