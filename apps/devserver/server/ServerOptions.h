#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::DevServer {

// Everything the command line can set. Clock values are protocol seconds (what the
// frames carry); timeScale turns them into real time (0.01 runs a 15 s turn in 150 ms).
struct ServerOptions {
    std::string bind = "127.0.0.1";
    std::uint16_t port = 8400;  // 0 picks a free port
    std::string tlsCert;        // both set: every connection is TLS (https, wss)
    std::string tlsKey;
    std::optional<std::uint64_t> seed;  // absent: seeded from the clock
    std::vector<int> dice;              // scripted rolls, used in order before the seeded ones
    int bots = 0;                       // seats filled by server-side players in each room
    int poolRace = 0;                   // Pool: a short rack of N balls (0: the whole rack)
    double timeScale = 1.0;
    double turnTime = 15;                    // seconds per turn
    double startTime = 5;                    // start countdown ("stime")
    double gameTime = 300;                   // speed match clock; classic has none
    double seatWait = 60;                    // time to fill the table before the seats are cancelled
    double reconnectWait = 30;               // a dropped player may come back this long
    double roomGrace = 60;                   // a finished room answers late comers this long, then is freed
    double botDelay = 1.0;                   // a bot waits this long before each action
    double moveAckWait = 5;                  // longest wait for the mover's "pawnMovedA#"
    std::string gameType = "speed_regular";  // for rooms created without a type
    int players = 2;                         // for rooms created without a player mode
    float prize = 3;                         // winningAmount of rank 1
    float runnerUpPrize = 0;                 // winningAmount of rank 2 at a 4-player table
    bool exitAfterMatch = false;
    std::string frameLog;   // file for the JSON-lines frame log; "-" is stdout, "" stderr
    std::string reportDir;  // issue reports are also written here as files when set
    bool quiet = false;     // no frame log at all

    // Parses argv; on failure returns nullopt and puts a message in *error. "--help"
    // sets *help and returns the defaults.
    static std::optional<ServerOptions> Parse(int argc, const char* const* argv, std::string* error,
                                              bool* help = nullptr);
    static std::string Usage();
};

}  // namespace Korvell::DevServer
