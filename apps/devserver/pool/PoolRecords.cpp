/*
 * Builds the frame bodies and the admin text of a Pool room by copying from the rules, the seats
 * and the table, changing none of them. The wire records are returned for the room to frame, while
 * Result and Describe return finished JSON text. Where the rules come as a pointer, null means
 * that no rules exist yet, and the fields drawn from them are left out or keep their defaults.
 */
#include "devserver/pool/PoolRecords.h"

#include <boost/json.hpp>

#include "common/json/JsonRecord.h"
#include "games/pool/protocol/ResultBroadcastData.h"

namespace Korvell::DevServer::Pool {

// The caller works out remainingTime, because the rules hold the turn but no clock. Times are
// narrowed to float for the wire.
Wire::TurnChangeBroadcastData PoolRecords::TurnChange(const std::string& gameId, const PoolRules& rules,
                                                      double maxTurnTime, double remainingTime) {
    Wire::TurnChangeBroadcastData data;
    data.gameId = gameId;
    data.turnId = rules.TurnId();
    data.activePlayer = rules.ActiveName();
    data.maxTurnTime = static_cast<float>(maxTurnTime);
    data.remainingTime = static_cast<float>(remainingTime);
    data.isBreakingTurn = rules.BreakingTurn();
    data.isCueBallInHand = rules.CueBallInHand();
    data.lowestNumberedBall = rules.LowestNumberedBall();
    return data;
}

Wire::RConAckData PoolRecords::ReconnectAck(const std::string& gameId, const std::string& gameType,
                                            const PoolRules* rules, const PoolTableState& table,
                                            const PoolSeats& seats, bool started, double counter) {
    Wire::RConAckData ack;
    // Before the start there are no scores or rack to read; the balls, seats and counter below are
    // filled in either case.
    if (rules) {
        ack.scores = rules->Scores();
        ack.pocketedBalls = rules->Rack();
        ack.isBreakingTurn = rules->BreakingTurn();
    }
    ack.balls = table.Balls();
    // The table may hold no cue ball position yet, so it is tested before being dereferenced.
    if (table.CueBall())
        ack.cueBall = *table.CueBall();
    ack.gameId = gameId;
    ack.gameType = gameType;
    ack.gameStarted = started;
    ack.seats = seats.Records();
    ack.counter = static_cast<float>(counter);
    return ack;
}

std::string PoolRecords::Result(const std::string& gameId, const PoolRules& rules, const PoolSeats& seats) {
    Wire::ResultBroadcastData result;
    result.gameId = gameId;
    result.scores = rules.Scores();
    result.cause = std::string(CauseName(rules.Cause()));
    // A negative winner means nobody won, as for an abandoned table, and winnerName then stays
    // unset. Otherwise the winner's index is used directly as a seat index, so both must keep the
    // same order.
    if (rules.Winner() >= 0)
        result.winnerName = seats.At(rules.Winner()).name;
    return Common::Json::WriteGeneral(result);
}

std::string PoolRecords::Describe(const std::string& gameId, const std::string& gameType, const char* stage,
                                  const PoolRules* rules, const PoolSeats& seats) {
    boost::json::object room;
    room["gameId"] = gameId;
    room["gameType"] = gameType;
    room["players"] = 2;
    room["stage"] = stage;
    boost::json::array list;
    for (const auto& seat : seats.All()) {
        boost::json::object s;
        s["name"] = seat.name;
        s["connected"] = seat.peer != 0;
        s["bot"] = seat.bot;
        list.push_back(std::move(s));
    }
    room["seats"] = std::move(list);
    // These keys are absent, not null, until rules exist, so a reader of the description has to
    // allow for that.
    if (rules) {
        room["turnId"] = rules->TurnId();
        room["activePlayer"] = rules->ActiveName();
        room["cause"] = CauseName(rules->Cause());
        room["ballsPocketed"] = rules->Rack().size();
    }
    return boost::json::serialize(room);
}

}  // namespace Korvell::DevServer::Pool
