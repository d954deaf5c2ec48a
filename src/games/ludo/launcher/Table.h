#pragma once

#include "common/launch/BaseTable.h"
#include "games/ludo/board/PawnType.h"
#include "games/ludo/launcher/GamePlayer.h"
#include "games/ludo/protocol/Player.h"
#include "games/ludo/protocol/Seat.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// A Ludo match as the client knows it: the launch data (BaseTable), the local player
// and what the server said about turns, players and seats. Main thread.
struct Table : Common::BaseTable {
    bool gameStarted = false;
    std::string activePlayer;
    std::int32_t turnId = 0;
    std::int32_t roundId = 0;
    std::string queueId;
    std::vector<Player> players;
    GamePlayer gamePlayer;
    std::vector<Seat> seats;
    std::int32_t noOfPawnsToBeKeptInBase = 0;

    // The active player is the local one (names compared ignoring case).
    bool isSelfActivePlayer() const;
    // The number of the local player's colour (PawnType order; 4 until seats arrive).
    int playerIndex() const { return static_cast<int>(gamePlayer.pawnType()); }

    std::string ToString() const override;
};

BOOST_DESCRIBE_STRUCT(Table, (Common::BaseTable),
                      (gameStarted, activePlayer, turnId, roundId, queueId, players, gamePlayer, seats,
                       noOfPawnsToBeKeptInBase))

}  // namespace Korvell::Games::Ludo
