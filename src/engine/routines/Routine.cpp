/*
 * Turns a co_await on a wait type into a call of RoutineScheduler::Suspend. Time waits pass an
 * absolute deadline, so the scheduler only compares clocks: WaitForSeconds{0.5f} at time 10.0
 * waits until 10.5.
 */
#include "engine/routines/Routine.h"

#include "engine/loop/Time.h"
#include "engine/routines/RoutineScheduler.h"

namespace Korvell::Engine {

using Kind = RoutineScheduler::WaitKind;

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested routine hands control straight to the parent awaiting it. A root has no
    // continuation, and the no-op handle returns control to whoever resumed it.
    if (auto next = h.promise().continuation) {
        return next;
    }
    return std::noop_coroutine();
}

bool WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    return RoutineScheduler::Suspend(h, Kind::Seconds, Time::time() + seconds, nullptr);
}

bool WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    return RoutineScheduler::Suspend(h, Kind::Realtime, Time::realtimeSinceStartup() + seconds, nullptr);
}

bool WaitForNextFrame::await_suspend(std::coroutine_handle<> h) const {
    return RoutineScheduler::Suspend(h, Kind::NextFrame, 0.0, nullptr);
}

bool WaitForEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    return RoutineScheduler::Suspend(h, Kind::EndOfFrame, 0.0, nullptr);
}

bool WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const {
    return RoutineScheduler::Suspend(h, Kind::FixedUpdate, 0.0, nullptr);
}

bool WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    // The scheduler keeps this pointer, not a copy, so the awaiter must outlive the wait; a
    // temporary in the co_await expression does, as it lives in the suspended frame.
    return RoutineScheduler::Suspend(h, Kind::Until, 0.0, &predicate);
}

bool WaitWhile::await_suspend(std::coroutine_handle<> h) const {
    return RoutineScheduler::Suspend(h, Kind::While, 0.0, &predicate);
}

}  // namespace Korvell::Engine
