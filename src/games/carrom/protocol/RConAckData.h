#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "games/carrom/protocol/Seat.h"
#include "games/carrom/protocol/TurnFinishedBroadcastData.h"

namespace Korvell::Games::Carrom {

// Body of "rcona": the layout and scores of a turn result, then where the match stands.
// It carries no turn id: the table keeps its last one until the next "turnchange".
struct RConAckData : TurnFinishedBroadcastData {
    std::string gameId;
    std::string gameType;
    std::string whitePlayer;
    std::vector<Seat> seats;
    float counter = 0;  // seconds of the wait for an opponent; 0: none
    std::int32_t roundId = 0;
    float seed = 0;
    std::string activePlayer;

    // The match has started when the server names an active player.
    bool gameStarted() const { return !activePlayer.empty(); }

    BOOST_DESCRIBE_CLASS(RConAckData, (TurnFinishedBroadcastData),
                         (gameId, gameType, whitePlayer, seats, counter, roundId, seed, activePlayer), (), ())
};

}  // namespace Korvell::Games::Carrom
