/*
 * Gives components access to their object and passes enable changes and routines on to the engine.
 * Lifecycle handles what follows an enable change, while the shared scheduler runs routines with
 * the component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Logger.h"
#include "engine/loop/Engine.h"
#include "engine/routines/RoutineScheduler.h"

namespace Korvell::Engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool value) {
    // Setting the same value again returns early, so Lifecycle hears only of real changes.
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    Lifecycle::ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && !destroyed_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroyed_ || destroyRequested_ ||
        gameObject_->isDestroying()) {
        Logger::LogError("StartRoutine refused: '" + (gameObject_ ? gameObject_->name() : std::string()) +
                         "' is inactive or being destroyed");
        return {};
    }
    // Set before Start, which runs the routine to its first wait at once: a StopAllRoutines call
    // from inside it must already reach the scheduler.
    hasRoutines_ = true;
    return Engine::Instance().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Instance().routines().Stop(handle, this);
}

void Component::StopAllRoutines() {
    if (hasRoutines_) {
        Engine::Instance().routines().StopAll(this);
    }
}

}  // namespace Korvell::Engine
