#pragma once

#include <functional>
#include <string>

#include "common/dispatch/KeyPolicy.h"
#include "engine/core/Component.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Common {

// The road from other threads (socket, executor, timers) to the main (frame) thread.
//
// A scene holds one dispatcher component; the first one created becomes `instance`, a
// later one destroys its own object. Every frame, in its Update, it starts:
//   1. one routine per pending keyed action (all identifiers pending at that moment),
//   2. then at most one queued action, the oldest,
// and each routine waits for the end of the frame (after rendering) and then runs its
// action. Routines started in one frame run in the order started, so keyed actions run
// before the queued one. An action that throws ends itself only (the routine's failure is
// logged by the frame loop); later actions still run.
//
// The pending actions live as long as the instance: destroying it (with its scene) drops
// what has not started, and while no instance exists dispatched actions are dropped with
// a warning.
class MainThreadDispatcher : public Engine::Component {
  public:
    using Action = std::function<void()>;

    using KeyPolicy = Common::KeyPolicy;

    // Any thread. Appends to the queue.
    static void DispatchOnMainThread(Action actionToRun);
    // Any thread. Stores the action under `identifier` unless an action under that
    // identifier is still pending; then the pending one is kept and this one dropped.
    static void DispatchOnMainThread(const std::string& identifier, Action actionToRun);
    // Any thread. The keyed form under `policy`.
    static void DispatchOnMainThread(const std::string& identifier, Action actionToRun, KeyPolicy policy);
    // Any thread. Appends to the queue an action that ClearDispatchList keeps: a step that
    // must be applied whatever follows it (a start), in its place in the queue.
    static void DispatchKeptOnMainThread(Action actionToRun);
    // Any thread. Logs "MainThreadDispatcher.ClearDispatchList" and empties the queue of
    // everything but kept actions; keyed actions and actions already started are kept.
    static void ClearDispatchList();

    // Main thread. The live instance, or nullptr.
    static MainThreadDispatcher* instance();
    // Main thread. Creates an object named "MainThreadDispatcher" in the active scene with
    // a dispatcher on it (which destroys itself if an instance already exists).
    static MainThreadDispatcher* CreateInScene();

    // Any thread. Actions waiting to start.
    static std::size_t PendingQueuedCount();
    static std::size_t PendingKeyedCount();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool isInstance_ = false;
};

}  // namespace Korvell::Common
