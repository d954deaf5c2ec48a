#pragma once

#include <string>

#include "devserver/pool/PoolRules.h"
#include "devserver/pool/PoolSeats.h"
#include "devserver/pool/PoolTableState.h"
#include "games/pool/protocol/RConAckData.h"
#include "games/pool/protocol/TurnChangeBroadcastData.h"

namespace Korvell::DevServer::Pool {

// The bodies a Pool room writes from the rules, the seats and the table, kept apart
// from the room so the room holds only the session's flow.
struct PoolRecords {
    // "turnchange": whose turn, and the server's decisions for it.
    static Wire::TurnChangeBroadcastData TurnChange(const std::string& gameId, const PoolRules& rules,
                                                    double maxTurnTime, double remainingTime);
    // "rcona": everything a reconnecting device rebuilds its table from (`rules` is null
    // before the start).
    static Wire::RConAckData ReconnectAck(const std::string& gameId, const std::string& gameType,
                                          const PoolRules* rules, const PoolTableState& table,
                                          const PoolSeats& seats, bool started, double counter);
    // The body of "result" (the rules have ended).
    static std::string Result(const std::string& gameId, const PoolRules& rules, const PoolSeats& seats);
    // The admin endpoint's description of a room.
    static std::string Describe(const std::string& gameId, const std::string& gameType, const char* stage,
                                const PoolRules* rules, const PoolSeats& seats);
};

}  // namespace Korvell::DevServer::Pool
