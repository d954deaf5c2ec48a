#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/carrom/protocol/BaseModel.h"
#include "games/carrom/protocol/Coin.h"
#include "games/carrom/protocol/CoinVector2.h"
#include "games/carrom/protocol/Striker.h"

namespace Korvell::Games::Carrom {

// Body of "submitTurn#", written with the general writer: an absent coin colour
// (freestyle) or first-hit coin is null.
struct SubmitTurnEventData : BaseModel {
    std::optional<std::string> assignedCoin;  // "white" or "black"
    Coin red;  // the queen
    Striker striker;
    std::int32_t playerScore = 0;
    std::vector<Coin> coins;
    std::vector<CoinVector2> spawnPoses;
    std::optional<Coin> firstHitCoin;

    BOOST_DESCRIBE_CLASS(SubmitTurnEventData, (BaseModel), (assignedCoin, red, striker, playerScore, coins, spawnPoses, firstHitCoin), (), ())
};

}  // namespace Korvell::Games::Carrom
