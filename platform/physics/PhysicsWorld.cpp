#include "platform/physics/PhysicsWorld.h"

#include "platform/core/ComponentSteps.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <iterator>

namespace sky {

namespace {
float width(const auto& entry) {
    return entry.high.x - entry.low.x;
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
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsWorld::remove(Body& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::step(float seconds) {
    refreshEntries();
    moveBodies(seconds);
    findTouches();
    compare();
    for (Touch& t : found_)
        if (const Touch* before = current(t)) t.began = before->began;
    std::swap(touches_, found_);
    deliver();
}

const Shape& PhysicsWorld::keptShape(Collider& collider) {
    const std::uint32_t change = collider.transform().changeCount();
    if (!collider.shapeKept_ || collider.keptChange_ != change) {
        collider.keptShape_ = collider.worldShape();
        collider.keptChange_ = change;
        collider.shapeKept_ = true;
    }
    return collider.keptShape_;
}

// The moving entries' volumes as the step begins; the layout is worked out again when what is
// fixed, or what moves with a body, may have changed.
void PhysicsWorld::refreshEntries() {
    pushed_.clear();
    if (movingObjectsChanged()) layoutStale_ = true;
    if (!layoutStale_ && (movingEntriesRegrouped() || fixedEntryMoved())) layoutStale_ = true;
    if (layoutStale_) buildLayout();
}

bool PhysicsWorld::movingObjectsChanged() {
    std::swap(lastMovingObjects_, movingObjects_);
    movingObjects_.clear();
    for (const Body* body : bodies_)
        if (body->moves()) movingObjects_.push_back(&body->object());
    std::sort(movingObjects_.begin(), movingObjects_.end());
    return movingObjects_ != lastMovingObjects_;
}

// An object moves with a body when it or an ancestor has a moving body: what a body carries
// along is not ground for other bodies, nor for itself.
bool PhysicsWorld::carried(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (std::binary_search(movingObjects_.begin(), movingObjects_.end(), o)) return true;
    return false;
}

// Updates the moving entries; true when one has come to or left a moving body (a new parent).
bool PhysicsWorld::movingEntriesRegrouped() {
    for (std::size_t i : moving_) {
        Entry& e = entries_[i];
        if (carried(e.collider->object()) != e.movesWithBody) return true;
        e.shape = keptShape(*e.collider);
        e.low = e.shape.low();
        e.high = e.shape.high();
        e.placed = false;
    }
    return false;
}

// A fixed collider that has been moved stays among the moving ones from then on, so that one
// moved every step costs a single new layout.
bool PhysicsWorld::fixedEntryMoved() {
    bool moved = false;
    for (std::size_t i : fixed_) {
        Collider& c = *entries_[i].collider;
        if (c.transform().changeCount() == entries_[i].change) continue;
        c.movesOnItsOwn_ = true;
        moved = true;
    }
    return moved;
}

void PhysicsWorld::buildLayout() {
    entries_.clear();
    moving_.clear();
    fixed_.clear();
    solids_.clear();
    movingSolids_.clear();
    carriedSolids_.clear();
    for (Collider* c : colliders_) {
        const Shape& shape = keptShape(*c);
        const bool withBody = carried(c->object());
        const bool fixed = !withBody && !c->movesOnItsOwn_;
        entries_.push_back({c, shape, shape.low(), shape.high(), c->keptChange_, withBody, fixed});
        const std::size_t i = entries_.size() - 1;
        (fixed ? fixed_ : moving_).push_back(i);
        if (c->isTrigger) continue;
        if (withBody)
            carriedSolids_.push_back({&c->object(), i});
        else
            (fixed ? solids_ : movingSolids_).push_back(i);
    }
    std::sort(carriedSolids_.begin(), carriedSolids_.end());
    sortByLowX(fixed_);
    fixedPairs_.clear();
    sweep(fixed_, fixedPairs_);
    std::sort(fixedPairs_.begin(), fixedPairs_.end());
    setWideApart(fixed_, wideFixed_);
    widestFixed_ = widest(fixed_);
    setWideApart(solids_, wideSolids_);
    sortByLowX(solids_);
    widestSolid_ = widest(solids_);
    layoutStale_ = false;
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

void PhysicsWorld::sortByLowX(std::vector<std::size_t>& order) const {
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return entries_[a].low.x < entries_[b].low.x || (entries_[a].low.x == entries_[b].low.x && a < b);
    });
}

// A body is moved once, by its own step and the pushes that take it out of solids, which are
// worked out on its volumes as gathered; one carried by another moving body has its volumes
// worked out again after its move, since the carrier may have moved before it.
void PhysicsWorld::moveBodies(float seconds) {
    for (Body* body : bodies_) {
        if (!body->moves()) continue;
        if (body->useGravity) body->velocity.y -= gravity * seconds;
        const glm::vec3 step = body->velocity * seconds;
        if (carriedByAnotherBody(*body)) {
            body->transform().translate(step);
            body->transform().translate(pushOutOfSolids(*body, glm::vec3(0.f), true));
        } else {
            body->transform().translate(step + pushOutOfSolids(*body, step, false));
        }
    }
    for (std::size_t i : moving_) {
        Entry& e = entries_[i];
        if (!e.movesWithBody || e.placed) continue;
        e.shape = keptShape(*e.collider);
        e.low = e.shape.low();
        e.high = e.shape.high();
    }
}

bool PhysicsWorld::carriedByAnotherBody(const Body& body) const {
    const SceneObject* parent = body.object().parent();
    return parent && carried(*parent);
}

glm::vec3 PhysicsWorld::pushOutOfSolids(Body& body, glm::vec3 step, bool fresh) {
    body.grounded_ = false;
    glm::vec3 pushed(0.f);
    const auto [first, last] =
        std::equal_range(carriedSolids_.begin(), carriedSolids_.end(),
                         std::pair<const SceneObject*, std::size_t>(&body.object(), 0),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto own = first; own != last; ++own) {
        Entry& entry = entries_[own->second];
        // The body has not been moved yet: its volume is where the step and the pushes so far
        // take it (a move of the object moves each of its colliders by just as much).
        Shape shape = fresh ? keptShape(*entry.collider) : entry.shape;
        shape.centre += step + pushed;
        // The solids near enough to be reached, taken in the order they were enabled, so that
        // a body wedged between several is pushed the same way every run.
        const glm::vec3 reach = shape.high() - shape.low();
        const glm::vec3 low = shape.low() - reach, high = shape.high() + reach;
        candidates_.clear();
        // No solid that starts further left than its widest one can reach this one.
        const float from = low.x - widestSolid_;
        auto start = std::partition_point(solids_.begin(), solids_.end(),
                                          [&](std::size_t i) { return entries_[i].low.x < from; });
        for (auto it = start; it != solids_.end(); ++it) {
            const std::size_t i = *it;
            const Entry& e = entries_[i];
            if (e.low.x > high.x) break;
            if (e.high.x < low.x || glm::any(glm::greaterThan(e.low, high)) ||
                glm::any(glm::lessThan(e.high, low)))
                continue;
            candidates_.push_back(i);
        }
        for (const auto* apart : {&wideSolids_, &movingSolids_})
            for (std::size_t i : *apart)
                if (!glm::any(glm::greaterThan(entries_[i].low, high)) &&
                    !glm::any(glm::lessThan(entries_[i].high, low)))
                    candidates_.push_back(i);
        std::sort(candidates_.begin(), candidates_.end());
        for (std::size_t i : candidates_) {
            const auto push = shape.pushOut(entries_[i].shape);
            if (!push) continue;
            pushed += *push;
            pushed_.push_back(std::minmax(own->second, i));
            shape.centre += *push;
            const glm::vec3 normal = glm::normalize(*push);
            body.velocity -= normal * std::min(0.f, glm::dot(body.velocity, normal));
            if (normal.y > 0.5f) body.grounded_ = true;
        }
        if (fresh) continue;
        entry.shape = shape;
        entry.low = shape.low();
        entry.high = shape.high();
        entry.placed = true;
    }
    return pushed;
}

// Sweep and prune along X: after sorting by the low end, a collider can only overlap those
// that start before it ends.
void PhysicsWorld::sweep(const std::vector<std::size_t>& order, std::vector<Pair>& pairs) const {
    for (std::size_t n = 0; n < order.size(); ++n) {
        const Entry& first = entries_[order[n]];
        for (std::size_t m = n + 1; m < order.size(); ++m) {
            const Entry& second = entries_[order[m]];
            if (second.low.x >= first.high.x) break;
            if (&first.collider->object() == &second.collider->object() ||
                !first.shape.overlaps(second.shape))
                continue;
            pairs.push_back(std::minmax(order[n], order[m]));
        }
    }
}

void PhysicsWorld::consider(std::size_t i, std::size_t j, std::vector<Pair>& pairs) const {
    const Entry* first = &entries_[i];
    const Entry* second = &entries_[j];
    if (second->low.x < first->low.x || (second->low.x == first->low.x && j < i)) std::swap(first, second);
    if (second->low.x >= first->high.x || &first->collider->object() == &second->collider->object() ||
        !first->shape.overlaps(second->shape))
        return;
    pairs.push_back(std::minmax(i, j));
}

// Each moving entry against the kept order of the fixed ones.
void PhysicsWorld::sweepMovingAgainstFixed() {
    for (std::size_t i : moving_) {
        const Entry& e = entries_[i];
        const float from = e.low.x - widestFixed_;
        auto start = std::partition_point(fixed_.begin(), fixed_.end(),
                                          [&](std::size_t f) { return entries_[f].low.x < from; });
        for (auto it = start; it != fixed_.end() && entries_[*it].low.x <= e.high.x; ++it)
            consider(i, *it, pairs_);
        for (std::size_t f : wideFixed_)
            consider(i, f, pairs_);
    }
}

// The pairs are put in the order of a pair-by-pair search (enabling order), which is the order
// their reports are delivered in.
void PhysicsWorld::findTouches() {
    order_ = moving_;
    sortByLowX(order_);
    pairs_.clear();
    sweep(order_, pairs_);
    sweepMovingAgainstFixed();
    pairs_.insert(pairs_.end(), pushed_.begin(), pushed_.end());
    std::sort(pairs_.begin(), pairs_.end());
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
    allPairs_.clear();
    std::merge(pairs_.begin(), pairs_.end(), fixedPairs_.begin(), fixedPairs_.end(),
               std::back_inserter(allPairs_));
    found_.clear();
    for (const auto& [i, j] : allPairs_) {
        Collider* a = entries_[i].collider;
        Collider* b = entries_[j].collider;
        found_.push_back({a, b, a->isTrigger || b->isTrigger});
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

void PhysicsWorld::compare() {
    reports_.clear();
    for (const Touch& t : found_) {
        if (!wasTouching(t))
            reports_.push_back({t.trigger ? Report::Enter : Report::Contact, t});
        else if (t.trigger)
            reports_.push_back({Report::Stay, t});
    }
    for (const Touch& t : touches_)
        if (t.trigger && t.began && !isTouching(t)) reports_.push_back({Report::Exit, t});
}

PhysicsWorld::Touch* PhysicsWorld::current(const Touch& touch) {
    for (Touch& t : touches_)
        if (samePair(t.a, t.b, touch.a, touch.b)) return &t;
    return nullptr;
}

void PhysicsWorld::deliver() {
    // A callback may disable colliders: a pair that has ended since is skipped, and a pair
    // that had not yet begun ends without an exit.
    for (const Pending& p : reports_) {
        if (p.report == Report::Exit) {
            sendTrigger(Report::Exit, p.touch);
            continue;
        }
        Touch* live = current(p.touch);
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
    if (glm::length(direction) <= 0.f || maxDistance < 0.f) return std::nullopt;
    const glm::vec3 unit = glm::normalize(direction);
    std::optional<RaycastHit> nearest;
    for (Collider* c : colliders_) {
        if (c->isTrigger || (ignore && ignore(c->object()))) continue;
        const auto entry = keptShape(*c).rayEntry(origin, unit);
        if (!entry || *entry > maxDistance || (nearest && *entry >= nearest->distance)) continue;
        nearest = RaycastHit{&c->object(), c, origin + unit * *entry, *entry};
    }
    return nearest;
}

} // namespace sky
