#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "common/launch/BaseTable.h"
#include "games/carrom/protocol/Score.h"
#include "games/carrom/protocol/Seat.h"
#include "games/carrom/session/GamePlayer.h"

namespace Korvell::Games::Carrom {

// A Carrom match as the client knows it: the launch data (BaseTable), the local player
// and what the server said about seats, turns, rounds, scores and coin values. The
// session writes it on the main thread; timers read published copies.
struct Table : Common::BaseTable {
    bool gameStarted = false;
    std::string activePlayer;
    std::int32_t turnId = 0;
    std::vector<Score> scores;
    GamePlayer gamePlayer;
    std::vector<Seat> seats;
    std::string queueId;
    float seed = 0;
    std::int32_t roundId = 0;
    std::int32_t maxRounds = 0;
    std::int32_t whiteValue = 0;
    std::int32_t blackValue = 0;
    std::int32_t redValue = 0;
    std::int32_t targetValue = 0;

    // `name` is the local player's (ignoring case).
    bool IsSelf(const std::string& name) const;
    // The white player named by the server decides the local coin colour.
    void AssignCoinFrom(const std::string& whitePlayer);

    // Indented JSON for the log, the auth token masked.
    std::string ToString() const override;
};

BOOST_DESCRIBE_STRUCT(Table, (Common::BaseTable),
                      (gameStarted, activePlayer, turnId, scores, gamePlayer, seats, queueId, seed, roundId,
                       maxRounds, whiteValue, blackValue, redValue, targetValue))

}  // namespace Korvell::Games::Carrom
