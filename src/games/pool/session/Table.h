#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "common/launch/BaseTable.h"
#include "games/pool/protocol/BallType.h"
#include "games/pool/protocol/GamePlayer.h"
#include "games/pool/protocol/Score.h"
#include "games/pool/protocol/Seat.h"

namespace Korvell::Games::Pool {

// A Pool match as the client knows it: the launch data (BaseTable), the local player
// and what the server said about turns, scores and seats. Main thread; timers read
// published copies.
struct Table : Common::BaseTable {
    bool gameStarted = false;
    std::string activePlayer;
    std::int32_t turnId = 0;
    std::vector<Score> scores;
    GamePlayer gamePlayer;
    std::vector<Seat> seats;
    std::string queueId;
    float seed = 0;
    std::int32_t lowestNumberedBall = 0;
    std::int32_t aimedBallId = 0;

    // True on a practice table; otherwise whether the active player is the local one
    // (ignoring case; false without a player or an active player).
    bool IsSelfActivePlayer() const;
    // The active player's group: None without scores or an active player; Ball8 once
    // that player is on the eight.
    BallType ActiveAssignedBall() const;
    // The local player's score, or null.
    const Score* LocalScore() const;

    std::string ToString() const override;
};

BOOST_DESCRIBE_STRUCT(Table, (Common::BaseTable),
                      (gameStarted, activePlayer, turnId, scores, gamePlayer, seats, queueId, seed,
                       lowestNumberedBall, aimedBallId))

}  // namespace Korvell::Games::Pool
