#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Korvell::DevServer {

// Faults the tests switch on through the loopback-only admin endpoint
// ("/admin/<command>?key=value&..."). This class holds the switches and reads the
// commands; commands that act on peers (drop, send) are carried out by the server.
struct FaultHooks {
    bool withholdConnectAck = false;
    int frameDelayMs = 0;              // every outgoing WebSocket frame waits this long
    std::string delayPlayer;           // set: only the frames to this player wait (one direction of a relay)
    std::optional<int> checkInStatus;  // check-in/reconnection answer with this `status`
    bool checkInSilent = false;        // check-in/reconnection get no answer at all

    struct Command {
        std::string name;  // "drop", "send", "withhold-cona", "delay", "checkin", "reset", "state", "reports"
        std::map<std::string, std::string, std::less<>> params;
    };

    // Splits "/admin/send?player=ann&frame=rf" into its name and parameters
    // (percent-decoded); nullopt when the target is not under /admin/.
    static std::optional<Command> ParseTarget(std::string_view target);

    // Applies a switch command; returns an error text for a bad one (a value other than
    // the documented ones: on=1|0, ms=0..600000 [player=name], status=N, answer=none, reset=1), "" when done.
    // Commands that are not switches (drop, send, state, reports) are left to the caller
    // and return "unhandled".
    std::string ApplySwitch(const Command& command);
};

}  // namespace Korvell::DevServer
