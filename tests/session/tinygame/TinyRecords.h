#pragma once

// The records of a tiny two-player game built only from the shared session layers: it
// proves the seam a real game plugs into. Its BaseModel has no roundId (as Pool's), so
// the shared encoder support skips it.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

#include "common/launch/BaseTable.h"

namespace Korvell::Session::TinyGame {

struct TinyPlayer {
    std::string playerName;
};
BOOST_DESCRIBE_STRUCT(TinyPlayer, (), (playerName))

struct TinyTable : Common::BaseTable {
    bool gameStarted = false;
    std::string activePlayer;
    std::int32_t turnId = 0;
    std::string queueId;
    TinyPlayer gamePlayer;
    std::int32_t lastMove = 0;
};
BOOST_DESCRIBE_STRUCT(TinyTable, (Common::BaseTable), (gameStarted, activePlayer, turnId, queueId, gamePlayer, lastMove))

struct TinyBaseModel {
    std::string gameId;
    std::int32_t turnId = 0;
    std::string playerName;
    std::string activePlayer;
};
BOOST_DESCRIBE_STRUCT(TinyBaseModel, (), (gameId, turnId, playerName, activePlayer))

struct TinyConnect : TinyBaseModel {
    std::string authToken;
};
BOOST_DESCRIBE_STRUCT(TinyConnect, (TinyBaseModel), (authToken))

struct TinyCona {
    std::string gameId;
    float counter = 0;
};
BOOST_DESCRIBE_STRUCT(TinyCona, (), (gameId, counter))

struct TinyTurn {
    std::string gameId;
    std::int32_t turnId = 0;
    std::string activePlayer;
    float remainingTime = 0;
    float maxTurnTime = 0;
};
BOOST_DESCRIBE_STRUCT(TinyTurn, (), (gameId, turnId, activePlayer, remainingTime, maxTurnTime))

struct TinyMove {
    std::int32_t to = 0;
};
BOOST_DESCRIBE_STRUCT(TinyMove, (), (to))

struct TinyResult {
    std::string gameId;
    std::string winner;
};
BOOST_DESCRIBE_STRUCT(TinyResult, (), (gameId, winner))

}  // namespace Korvell::Session::TinyGame
