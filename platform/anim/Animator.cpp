/*
 * Holds an object's animation parameters, triggers and playing state. Access by name and access by
 * handle reach the same map slots, so the two can be mixed freely. Parameter writes that alter
 * something and states played both advance changes_, the one counter followers compare to skip
 * idle frames. A trigger either plays its transition's state at once or waits in a set until
 * consumed or reset.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

/// A transition in scene data: {"trigger": NAME, "state": NAME}.
template <> struct FieldCodec<AnimatorTransition> {
    static void read(const nlohmann::json& j, LoadContext& c, AnimatorTransition& out) {
        // Both keys must be present before the reads below, since indexing a const JSON object
        // does not add a missing one.
        if (!j.is_object() || !j.contains("trigger") || !j.contains("state"))
            wrongShape(c, "a transition {\"trigger\": NAME, \"state\": NAME}");
        FieldCodec<std::string>::read(j["trigger"], c, out.trigger);
        FieldCodec<std::string>::read(j["state"], c, out.state);
    }
};

namespace {
/// False when the parameter already had that value.
template <class Slot, class Value> bool assign(Slot& slot, Value value) {
    // The set flag makes a first write of 0 count: setting 0 twice on a new parameter returns
    // true, then false.
    if (slot.set && slot.value == value) return false;
    slot = {value, true};
    return true;
}

// Adds a missing entry still marked as unset. The returned reference goes into the handles, so
// entries must stay in place for the animator's life.
template <class Map> auto& slotFor(Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
    return it->second;
}

// Unlike slotFor, adds nothing for an unknown name, which lets the const getters use it.
template <class Map> auto lookUp(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? decltype(it->second.value){} : it->second.value;
}
} // namespace

void Animator::onCreate() {
    // A state played before creation keeps the start time play() gave it.
    if (!played_) stateStart_ = time().gameTime;
}

float Animator::getFloat(std::string_view name) const {
    return lookUp(floats_, name);
}
void Animator::setFloat(std::string_view name, float value) {
    if (assign(slotFor(floats_, name), value)) ++changes_;
}
bool Animator::getBool(std::string_view name) const {
    return lookUp(bools_, name);
}
void Animator::setBool(std::string_view name, bool value) {
    if (assign(slotFor(bools_, name), value)) ++changes_;
}

Animator::FloatParameter Animator::floatParameter(std::string_view name) {
    FloatParameter p;
    p.slot_ = &slotFor(floats_, name);
    return p;
}
Animator::BoolParameter Animator::boolParameter(std::string_view name) {
    BoolParameter p;
    p.slot_ = &slotFor(bools_, name);
    return p;
}
void Animator::setFloat(FloatParameter p, float value) {
    if (p.slot_ && assign(*p.slot_, value)) ++changes_;
}
void Animator::setBool(BoolParameter p, bool value) {
    if (p.slot_ && assign(*p.slot_, value)) ++changes_;
}

void Animator::setTrigger(std::string_view name) {
    // The first transition listed for a trigger wins. It returns before the trigger is stored, so
    // isTriggerSet() does not report it afterwards.
    for (const auto& transition : transitions)
        if (transition.trigger == name) {
            play(transition.state);
            return;
        }
    if (!isTriggerSet(name)) triggers_.emplace(name);
}

void Animator::resetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) triggers_.erase(it);
}

bool Animator::isTriggerSet(std::string_view name) const {
    return triggers_.find(name) != triggers_.end();
}

// Tests and clears in one step, so one setting of the trigger is answered once.
bool Animator::consumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) return false;
    triggers_.erase(it);
    return true;
}

void Animator::play(std::string_view state) {
    state_ = state;
    played_ = true;
    ++plays_;
    // Counted even when the same state restarts, so that followers watching changes() notice the
    // restart.
    ++changes_;
    stateStart_ = time().gameTime;
}

double Animator::stateTime() const {
    return time().gameTime - stateStart_;
}

void Animator::raiseEvent(std::string_view name) {
    AnimationEvents::raise(object(), name);
}

void Animator::describe(ComponentDescription<Animator>& d) {
    // Only the designer's settings are described; parameter values and pending triggers are not
    // among the fields.
    d.field("defaultState", &Animator::defaultState).field("transitions", &Animator::transitions);
    d.operation("SetTrigger", &Animator::SetTrigger);
}

} // namespace sky
