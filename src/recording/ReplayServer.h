#pragma once

#include "recording/ReplayScript.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvell::Recording {

// The loopback stand-in of a replay: one port on 127.0.0.1 serving the recorded REST
// answers and WebSocket frames (Beast, one thread of its own). It follows the script:
// each action once the client has produced everything that preceded it in the recording
// and its recorded gap has passed (paced: not before its recorded time), and compares what the client produces with
// the recording, stream by stream. Recorded addresses in what it sends are rewritten to
// its own, and its own back in what it receives. Host records reach it through
// ObserveHostRecord and the host's inputs leave it through TakeHostInputs (main thread).
// Every other member may be called from any thread.
class ReplayServer {
  public:
    // Each action also keeps its recorded gap after the scripted event before it, on the
    // replay's clock (the client's frame clock): a server's own move, a dropped connection
    // or an app state then falls where it fell against the client's own waits. Paced, an
    // action also waits for its recorded time on that clock.
    struct Options {
        // The replay's clock in seconds (any thread); empty: the steady clock.
        std::function<double()> clock;
        bool paced = false;
        std::int64_t until = 0;    // > 0: nothing after this recorded event
        double stallSeconds = 10;  // no progress for this long ends the replay
    };
    struct Verdict {
        bool diverged = false;
        std::string text;  // one line
    };

    ReplayServer(ReplayScript script, Options options);
    ~ReplayServer();
    ReplayServer(const ReplayServer&) = delete;
    ReplayServer& operator=(const ReplayServer&) = delete;

    // Listens and starts serving; false with the reason.
    bool Start(std::string* error);
    // "127.0.0.1:port" once started.
    std::string Authority() const;
    // `text` with every recorded address replaced by the stand-in's.
    std::string ToStandIn(std::string_view text) const;

    void ObserveHostRecord(std::string_view json);
    // The app states, reachability changes and pointer events now due, in order.
    std::vector<ReplayScript::Action> TakeHostInputs();
    // Every action is done and every event the script expects was seen (up to `until`),
    // or nothing moved for stallSeconds.
    bool Done() const;
    // Stops serving and gives the first divergence (the lowest recorded event), or none.
    Verdict Finish();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvell::Recording
