#pragma once

#include <chrono>

#include "engine/loop/MainThreadQueue.h"

namespace Korvell::Networking {

// The worker threads' road to the main thread when a frame loop paces itself on the real
// clock: posts an event to Engine::MainThreadQueue and wakes the loop if it is sleeping
// between frames, so the event runs in the event phase of a frame that starts at once
// rather than after the rest of the pacing sleep (up to a whole frame per hop: a check-in
// answer, a channel's open, the cookie frame, the server's acknowledgement). Events still
// run only in a frame's event phase, in the order they were posted. A loop that is driven
// frame by frame (tests, a host's own loop) is not affected.
class MainThreadWake {
  public:
    using Clock = std::chrono::steady_clock;

    // Any thread: Engine::MainThreadQueue::Post, then wakes a waiting loop.
    static void Post(Engine::MainThreadQueue::Event event);

    // Any thread: wakes a waiting loop without posting.
    static void Notify();

    // Frame loop: sleeps until `deadline`, or returns at once when a Post or Notify came
    // since the last call. Returns whether it was woken before the deadline. Clears the
    // wake either way.
    static bool WaitUntil(Clock::time_point deadline);
};

}  // namespace Korvell::Networking
