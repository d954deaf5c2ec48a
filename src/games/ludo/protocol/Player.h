#pragma once

#include "games/ludo/board/PawnType.h"
#include "games/ludo/protocol/PawnInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// One player's state in a turn change or the result.
struct Player {
    std::int32_t playerIndex = 0;
    std::string playerName;
    bool turnSkipped = false;
    std::int32_t remainingSkips = 0;
    std::int32_t turnsSkipped = 0;
    std::string message;
    std::int32_t turnScore = 0;
    std::int32_t scoreMultiplier = 0;
    std::vector<PawnInfo> pawns;
    std::int32_t score = 0;
    std::string assignedPawnType;  // colour name, see pawnType()
    bool isLeftTable = false;
    std::int32_t rank = 0;
    float winningAmount = 0;
    std::int32_t orderId = 0;
    std::int32_t pawnsReachedHome = 0;
    bool isWinner = false;

    // Colour named by assignedPawnType: case-sensitive lower-case name, else none.
    PawnType pawnType() const noexcept { return ParsePawnType(assignedPawnType); }
};

BOOST_DESCRIBE_STRUCT(Player, (),
                      (playerIndex, playerName, turnSkipped, remainingSkips, turnsSkipped, message, turnScore,
                       scoreMultiplier, pawns, score, assignedPawnType, isLeftTable, rank, winningAmount,
                       orderId, pawnsReachedHome, isWinner))

}  // namespace Korvell::Games::Ludo
