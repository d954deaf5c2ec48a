#pragma once

#include <cstddef>
#include <functional>

namespace Korvell::Engine {

// The process-wide queue of events for the main (frame) thread. Any thread posts
// (socket events, HTTP completions); the frame loop drains it once per frame, in
// the "main-thread events" phase, running each event in the order it was posted.
// An event that throws is logged and does not stop the others.
class MainThreadQueue {
public:
    using Event = std::function<void()>;

    // Any thread.
    static void Post(Event event);

    // Main thread: runs every event posted before the call started (events posted
    // while draining wait for the next drain, so a chatty socket cannot starve a frame).
    // Returns how many ran.
    static std::size_t Drain();

    // Drops every pending event without running it (shutdown, tests).
    static void Clear();

    static std::size_t Pending();
};

}  // namespace Korvell::Engine
