#include "platform/physics/PhysicsWorld.h"

#include "platform/core/ComponentSteps.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace sky {

namespace {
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
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
}

void PhysicsWorld::remove(Collider& collider) {
    std::erase(colliders_, &collider);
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
    moveBodies(seconds);
    std::vector<Touch> now = findTouches();
    const std::vector<Pending> reports = compare(now);
    for (Touch& t : now)
        if (const Touch* before = current(t)) t.began = before->began;
    touches_ = std::move(now);
    deliver(reports);
}

void PhysicsWorld::moveBodies(float seconds) {
    for (Body* body : bodies_) {
        if (!body->moves()) continue;
        if (body->useGravity) body->velocity.y -= gravity * seconds;
        body->transform().translate(body->velocity * seconds);
        pushOutOfSolids(*body);
    }
}

bool PhysicsWorld::movesWithBody(const SceneObject& object) const {
    return std::any_of(bodies_.begin(), bodies_.end(),
                       [&](const Body* b) { return &b->object() == &object && b->moves(); });
}

void PhysicsWorld::pushOutOfSolids(Body& body) {
    body.grounded_ = false;
    for (Collider* own : colliders_) {
        if (&own->object() != &body.object() || own->isTrigger) continue;
        for (Collider* other : colliders_) {
            if (other->isTrigger || &other->object() == &body.object() || movesWithBody(other->object()))
                continue;
            const auto push = own->worldShape().pushOut(other->worldShape());
            if (!push) continue;
            body.transform().translate(*push);
            const glm::vec3 normal = glm::normalize(*push);
            body.velocity -= normal * std::min(0.f, glm::dot(body.velocity, normal));
            if (normal.y > 0.5f) body.grounded_ = true;
        }
    }
}

std::vector<PhysicsWorld::Touch> PhysicsWorld::findTouches() const {
    std::vector<Touch> found;
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        for (std::size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider* a = colliders_[i];
            Collider* b = colliders_[j];
            if (&a->object() == &b->object() || !a->worldShape().overlaps(b->worldShape())) continue;
            found.push_back({a, b, a->isTrigger || b->isTrigger});
        }
    return found;
}

std::vector<PhysicsWorld::Pending> PhysicsWorld::compare(const std::vector<Touch>& now) const {
    std::vector<Pending> reports;
    auto among = [](const std::vector<Touch>& list, const Touch& t) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Touch& o) { return samePair(t.a, t.b, o.a, o.b); });
    };
    for (const Touch& t : now) {
        if (!among(touches_, t))
            reports.push_back({t.trigger ? Report::Enter : Report::Contact, t});
        else if (t.trigger)
            reports.push_back({Report::Stay, t});
    }
    for (const Touch& t : touches_)
        if (t.trigger && t.began && !among(now, t)) reports.push_back({Report::Exit, t});
    return reports;
}

PhysicsWorld::Touch* PhysicsWorld::current(const Touch& touch) {
    for (Touch& t : touches_)
        if (samePair(t.a, t.b, touch.a, touch.b)) return &t;
    return nullptr;
}

void PhysicsWorld::deliver(const std::vector<Pending>& reports) {
    // A callback may disable colliders: a pair that has ended since is skipped, and a pair
    // that had not yet begun ends without an exit.
    for (const Pending& p : reports) {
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
        const auto entry = c->worldShape().rayEntry(origin, unit);
        if (!entry || *entry > maxDistance || (nearest && *entry >= nearest->distance)) continue;
        nearest = RaycastHit{&c->object(), c, origin + unit * *entry, *entry};
    }
    return nearest;
}

} // namespace sky
