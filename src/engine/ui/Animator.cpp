/*
 * Advances a clock for the current state and picks at most one transition per Update, using
 * parameters that other code sets by name. Setters only store values; their effect shows when
 * Update next tests the transitions through Matches. Both Update and Play change state through
 * Enter, which restarts the clock and notifies listeners. States should be added before they are
 * played or reached, since unknown targets are logged and leave the current state unchanged.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Logger.h"
#include "engine/loop/Time.h"

namespace Korvell::Engine {

void Animator::AddState(const std::string& name, float length, bool loop) {
    // Adding an existing name overwrites its length and loop flag but leaves the running state and
    // its clock alone.
    states_[name] = State{length, loop};
    if (default_.empty()) {
        default_ = name;
    }
    if (current_.empty()) {
        current_ = default_;
        stateTime_ = 0.0f;
    }
}

void Animator::SetDefaultState(const std::string& name) {
    if (!states_.contains(name)) {
        Logger::LogError("Animator on '" + gameObject().name() + "': no state '" + name + "'");
        return;
    }
    default_ = name;
}

void Animator::AddTransition(Transition transition) {
    transitions_.push_back(std::move(transition));
}

void Animator::AddTriggerTransition(const std::string& from, const std::string& to,
                                    const std::string& trigger) {
    // The threshold of 0 is a filler, as trigger conditions never read it.
    AddTransition({from, to, {{Condition::Kind::Trigger, trigger, 0}}, false});
}

void Animator::AddExitTransition(const std::string& from, const std::string& to) {
    // With no conditions, elapsed time alone decides; from a state of length 0 this fires on the
    // next Update.
    AddTransition({from, to, {}, true});
}

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}
void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}
bool Animator::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::SetInteger(const std::string& name, int value) {
    ints_[name] = value;
}
int Animator::GetInteger(const std::string& name) const {
    const auto it = ints_.find(name);
    return it != ints_.end() ? it->second : 0;
}

void Animator::Play(const std::string& state) {
    if (!states_.contains(state)) {
        Logger::LogError("Animator on '" + gameObject().name() + "': no state '" + state + "'");
        return;
    }
    Enter(state);
}

// Not clamped or wrapped, even for looping states: 3 seconds into a state of length 2 gives 1.5.
float Animator::normalizedTime() const {
    const auto it = states_.find(current_);
    if (it == states_.end() || it->second.length <= 0.0f) {
        return 0.0f;
    }
    return stateTime_ / it->second.length;
}

void Animator::Awake() {
    if (current_.empty() && !default_.empty()) {
        current_ = default_;
    }
}

// Tests without consuming anything, so Update can try several transitions safely. All conditions
// must hold, and a parameter never set reads as false or 0, so IfNot and Equals 0 pass on it.
bool Animator::Matches(const Transition& t) const {
    if (!t.from.empty() && t.from != current_) {
        return false;
    }
    if (t.from.empty() && t.to == current_) {
        return false;  // "any state" does not re-enter the state it leads to
    }
    if (t.hasExitTime) {
        const auto it = states_.find(current_);
        const float length = it != states_.end() ? it->second.length : 0.0f;
        // With length 0.5, a state time of 0.4 blocks the transition and 0.5 lets it through. An
        // unknown current state counts as length 0.
        if (stateTime_ < length) {
            return false;
        }
    }
    for (const auto& c : t.conditions) {
        switch (c.kind) {
            case Condition::Kind::Trigger: {
                const auto it = triggers_.find(c.parameter);
                if (it == triggers_.end() || !it->second) {
                    return false;
                }
                break;
            }
            case Condition::Kind::If:
                if (!GetBool(c.parameter)) {
                    return false;
                }
                break;
            case Condition::Kind::IfNot:
                if (GetBool(c.parameter)) {
                    return false;
                }
                break;
            case Condition::Kind::Equals:
                if (GetInteger(c.parameter) != c.threshold) {
                    return false;
                }
                break;
            case Condition::Kind::NotEqual:
                if (GetInteger(c.parameter) == c.threshold) {
                    return false;
                }
                break;
            case Condition::Kind::Greater:
                if (GetInteger(c.parameter) <= c.threshold) {
                    return false;
                }
                break;
            case Condition::Kind::Less:
                if (GetInteger(c.parameter) >= c.threshold) {
                    return false;
                }
                break;
        }
    }
    return true;
}

// Time beyond the old state's length is not carried over. Entering the current state again, as
// Play allows, restarts it and still raises stateChanged.
void Animator::Enter(const std::string& state) {
    current_ = state;
    stateTime_ = 0.0f;
    stateChanged.Invoke(current_);
}

void Animator::Update() {
    stateTime_ += Time::deltaTime() * speed;
    const Transition* chosen = nullptr;
    // Two passes give "any state" transitions priority even when they were added last; within a
    // pass, the first added match wins.
    for (const bool anyState : {true, false}) {
        for (const auto& t : transitions_) {
            if (t.from.empty() == anyState && Matches(t)) {
                chosen = &t;
                break;
            }
        }
        if (chosen != nullptr) {
            break;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    // Triggers are consumed before Enter, so one set again by a stateChanged listener survives for
    // the next Update. Doing it ahead of the target check also keeps a trigger transition to an
    // unknown state from logging every frame. Triggers of transitions that were not chosen stay
    // set.
    for (const auto& c : chosen->conditions) {
        if (c.kind == Condition::Kind::Trigger) {
            triggers_.erase(c.parameter);
        }
    }
    if (!states_.contains(chosen->to)) {
        Logger::LogError("Animator on '" + gameObject().name() + "': transition to unknown state '" +
                         chosen->to + "'");
        return;
    }
    Enter(chosen->to);
}

}  // namespace Korvell::Engine
