#pragma once

#include <cstdint>

#include "devserver/carrom/CarromRules.h"
#include "games/carrom/protocol/CoinVector2.h"

namespace Korvell::DevServer::Carrom {

// A server-side Carrom player: it places the striker on its baseline in line with one of
// its coins and strikes straight at it. `roll` is a random number from the room's
// source (which coin, how hard), so a seed replays the same match.
struct CarromBot {
    struct Shot {
        Wire::CoinVector2 position;  // where the striker stands
        Wire::CoinVector2 force;     // the pull, pointing where the striker goes
    };
    static constexpr float kBaselineY = 2.3f;          // Bottom at −, Top at + (the client's board)
    static constexpr float kBaselineHalfLength = 1.9f;

    static Shot Aim(const CarromRules& rules, int seat, std::uint64_t roll);
};

}  // namespace Korvell::DevServer::Carrom
