#pragma once

#include <functional>

namespace Korvell::Session {

// How the session stack reaches game state from a queued step or a timer thread: one
// action at a time on the main thread, in the order dispatched, and a way to discard
// every action not yet started (a later turn change supersedes the animations still
// waiting from an earlier one). The backend is the module's main-thread dispatcher;
// tests install their own. Any thread.
class MainThreadGateway {
  public:
    using Action = std::function<void()>;
    struct Backend {
        std::function<void(Action)> dispatch;
        std::function<void()> clear;
    };

    static void Dispatch(Action action);
    static void ClearDispatchList();

    // Replaces the backend; an empty Backend restores the default, the module's
    // MainThreadDispatcher (one queued action per frame).
    static void SetBackend(Backend backend);
};

}  // namespace Korvell::Session
