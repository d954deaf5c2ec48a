#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "games/carrom/protocol/Coin.h"
#include "games/carrom/protocol/CoinVector2.h"
#include "games/carrom/protocol/Striker.h"

namespace Korvell::Games::Carrom {

// The settled board after a strike, for the "submitTurn" message.
struct SubmitTurnReport {
    std::vector<Coin> coins;  // every white and black coin, in board order
    Coin red;                 // the queen (an empty record when there is none)
    Striker striker;
    std::vector<CoinVector2> spawnPoses;  // free return spots, in scene order; may be empty
    std::optional<Coin> firstHitCoin;     // what the striker touched first, if a coin
};

// Sends a report on the table's channel (the game manager's encoder); main thread.
using SubmitTurnSender = std::function<void(const SubmitTurnReport&)>;

}  // namespace Korvell::Games::Carrom
