#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace Korvell::Engine {

class Component;

// Runs routines for the frame loop (Engine owns one). Routines resume in the order they
// were started within each phase. Main thread.
class RoutineScheduler {
  public:
    enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While };

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait and keeps it if it waits. `owner` may be null
    // (engine-owned routines).
    RoutineHandle Start(Component* owner, Routine routine);
    // Stops a routine (only if owned by `owner`, when given).
    void Stop(RoutineHandle handle, const Component* owner);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t activeCount() const;

    // Frame phases.
    void ResumeFrameWaits();
    void ResumeFixedWaits();
    void ResumeEndOfFrame();

    // Destroys every routine.
    void Clear();

    // Called by the awaitables: parks the running routine. Returns false (the awaiting
    // code goes on at once) when no routine is running on this thread.
    static bool Suspend(std::coroutine_handle<> leaf, WaitKind kind, double until,
                        const std::function<bool()>* predicate);

    // One started routine (internal).
    struct Record;

  private:
    void Resume(Record& record);
    void Finish(Record& record);
    void Compact();
    template <typename Eligible>
    void ResumeWhere(Eligible eligible);

    std::vector<std::unique_ptr<Record>> records_;
    std::uint64_t lastId_ = 0;
    int iterating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace Korvell::Engine
