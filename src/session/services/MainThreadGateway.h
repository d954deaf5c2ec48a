#pragma once

#include <functional>
#include <string>

#include "common/dispatch/KeyPolicy.h"

namespace Korvell::Session {

// How the session stack reaches game state from a queued step or a timer thread: one
// action at a time on the main thread, in the order dispatched, and a way to discard
// every action not yet started (a later turn change supersedes the animations still
// waiting from an earlier one). The backend is the module's main-thread dispatcher;
// tests install their own. Any thread.
//
// Two more roads:
//  - Kept actions (DispatchKept) wait in the same queue but are never discarded: a start
//    or a refresh answer is applied, and "startA#" sent, whatever turn change follows it.
//  - Keyed actions (DispatchKeyed) run in the frame after they arrive, before the queued
//    one, under a per-key policy: KeepPending (a later one is dropped while one is
//    pending: Carrom's "strikermoved", the network signal), ReplacePending (the latest
//    wins: aim changes), RunEach (every one runs in order: Pool's "synced", so each
//    snapshot is applied at its step). ClearDispatchList never drops keyed actions.
class MainThreadGateway {
  public:
    using Action = std::function<void()>;
    using KeyPolicy = Common::KeyPolicy;
    struct Backend {
        std::function<void(Action)> dispatch;
        std::function<void()> clear;
    };

    static void Dispatch(Action action);
    static void DispatchKept(Action action);
    static void DispatchKeyed(const std::string& key, Action action, KeyPolicy policy);
    static void ClearDispatchList();

    // Replaces the backend; an empty Backend restores the default, the module's
    // MainThreadDispatcher (one queued action per frame). An installed backend gets kept
    // and keyed actions through its `dispatch`, in order.
    static void SetBackend(Backend backend);
};

}  // namespace Korvell::Session
