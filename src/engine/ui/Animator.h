#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Korvell::Engine {

// A state machine of named animation states. Transitions fire on a trigger, on bool and
// integer parameter conditions, and/or when the current state's length has elapsed.
// Evaluated in the animator's Update: state time advances by deltaTime × speed, then the
// first matching transition (in the order added; "any state" transitions first) fires,
// consuming the triggers it used. At most one transition fires per frame. Triggers stay
// set until a transition consumes them or ResetTrigger.
class Animator : public Component {
  public:
    struct Condition {
        enum class Kind { Trigger, If, IfNot, Equals, NotEqual, Greater, Less };
        Kind kind = Kind::Trigger;
        std::string parameter;
        int threshold = 0;
    };
    struct Transition {
        std::string from;  // "" means any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;  // also wait until the state's length elapsed
    };

    float speed = 1.0f;

    // A state; `length` seconds (0: no length), looping or not (informational for the view).
    void AddState(const std::string& name, float length = 0.0f, bool loop = true);
    // The entry state; the first added state by default.
    void SetDefaultState(const std::string& name);
    void AddTransition(Transition transition);
    void AddTriggerTransition(const std::string& from, const std::string& to, const std::string& trigger);
    void AddExitTransition(const std::string& from, const std::string& to);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Switches to a state at once (unknown names are logged and ignored).
    void Play(const std::string& state);
    const std::string& currentStateName() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    // Seconds in the current state, scaled by speed.
    float currentStateTime() const { return stateTime_; }
    // Normalised time (time / length); 0 for states without a length.
    float normalizedTime() const;
    bool HasState(const std::string& name) const { return states_.contains(name); }

    // Raised with the new state's name on every state change.
    Event<const std::string&> stateChanged;

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct State {
        float length = 0.0f;
        bool loop = true;
    };
    bool Matches(const Transition& t) const;
    void Enter(const std::string& state);

    std::map<std::string, State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::string default_;
    std::string current_;
    float stateTime_ = 0.0f;
};

}  // namespace Korvell::Engine
