#pragma once

#include <string>
#include <vector>

#include "games/carrom/protocol/Coin.h"
#include "games/carrom/protocol/Striker.h"

namespace Korvell::Games::Carrom {

// What the board reads of one player's score record.
struct BoardScore {
    std::string playerName;
    bool queenPocketed = false;
    bool queenCovered = false;
    std::vector<Coin> pocketedCoins;
};

// The server's layout from a turn result or a reconnection answer (seed only in the latter).
struct TurnLayout {
    std::vector<BoardScore> scores;
    Striker striker;
    std::vector<Coin> coins;
    float seed = 0.0f;
};

}  // namespace Korvell::Games::Carrom
