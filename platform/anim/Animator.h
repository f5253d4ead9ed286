#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

/// A designer-set move to another state, taken as soon as its trigger is set.
struct AnimatorTransition {
    std::string trigger;
    std::string state;
};

/// The animation state of an object: named float, bool and trigger parameters that the game
/// and the kits set and read, the state playing, and animation events. A parameter that was
/// never set reads as 0 or false. There are no clips yet: whoever plays an animation raises
/// its events by name, and poses follow the state playing (StatePose).
class Animator : public Component {
    /// A parameter's value, and whether anything has set it yet.
    template <class Value> struct Slot {
        Value value{};
        bool set = false;
    };

  public:
    /// A parameter found once by name and read or written each frame without looking the name
    /// up again. It stays valid for the life of the animator that gave it and is used with that
    /// animator only; an empty one reads as never set and writes nothing.
    template <class Value> class Parameter {
        friend class Animator;
        Slot<Value>* slot_ = nullptr;
    };
    using FloatParameter = Parameter<float>;
    using BoolParameter = Parameter<bool>;

    /// Designer-set: the state playing until another is played.
    std::string defaultState;
    /// Designer-set: a trigger named here plays its state at once and is used up by it.
    std::vector<AnimatorTransition> transitions;

    [[nodiscard]] float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    [[nodiscard]] bool getBool(std::string_view name) const;
    void setBool(std::string_view name, bool value);

    /// A name never set yet is taken in as never set: it still reads as 0 or false, and the
    /// first value given to it counts as a change.
    [[nodiscard]] FloatParameter floatParameter(std::string_view name);
    [[nodiscard]] BoolParameter boolParameter(std::string_view name);
    [[nodiscard]] float getFloat(FloatParameter p) const { return p.slot_ ? p.slot_->value : 0.f; }
    void setFloat(FloatParameter p, float value);
    [[nodiscard]] bool getBool(BoolParameter p) const { return p.slot_ && p.slot_->value; }
    void setBool(BoolParameter p, bool value);

    /// A trigger stays set until it is consumed or reset.
    void setTrigger(std::string_view name);
    /// setTrigger() for wired events (a trigger volume's relay, a button).
    void SetTrigger(std::string name) { setTrigger(name); }
    void resetTrigger(std::string_view name);
    [[nodiscard]] bool isTriggerSet(std::string_view name) const;
    /// True when the trigger was set, which clears it: what a transition that fires on it does.
    bool consumeTrigger(std::string_view name);

    /// Plays the state from its beginning, replacing the one playing (even when it is the same).
    void play(std::string_view state);
    [[nodiscard]] const std::string& currentState() const { return played_ ? state_ : defaultState; }
    /// Counts the states played: the same non-zero count is the same state playing. 0 while
    /// the default state plays, which designers may still rename.
    [[nodiscard]] std::uint64_t plays() const { return plays_; }
    /// Game time since the current state was played (or since the animator came to life).
    [[nodiscard]] double stateTime() const;

    /// Counts the changes to the float and bool parameters (setting a value they already have
    /// is none) and the states played: whatever follows the animator each frame may let a
    /// frame pass in which the count stayed the same.
    [[nodiscard]] std::uint64_t changes() const { return changes_; }

    /// Calls the operation registered under this name on every active, enabled component of
    /// this object that has one. A name that no component knows does nothing.
    void raiseEvent(std::string_view name);

    static void describe(ComponentDescription<Animator>& d);

  protected:
    void onCreate() override;

  private:
    // Map nodes never move and no parameter is ever dropped: handles point into them.
    std::map<std::string, Slot<float>, std::less<>> floats_;
    std::map<std::string, Slot<bool>, std::less<>> bools_;
    std::set<std::string, std::less<>> triggers_;
    std::string state_;
    bool played_ = false;
    std::uint64_t plays_ = 0;
    double stateStart_ = 0.0;
    std::uint64_t changes_ = 0;
};

} // namespace sky
