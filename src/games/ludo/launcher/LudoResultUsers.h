#pragma once

#include "common/host/EndGameResultForParentApp.h"

#include <vector>

namespace Korvell::Games::Ludo {

struct ResultBroadcastData;
struct Table;

// The host's result record of a Ludo match.
struct LudoResultUsers {
    // One entry per seat of the game (player_count), entry i from the i-th player of the
    // server's result: name and id the player's name, picture from the seat of that
    // name (ignoring case), rank/score/orderId as text; a rank 1 or 2 player named in
    // the winners gets the winning amount and "W", everyone else "0" and "L"; rank 0
    // shows "-" as rank and score. With the cause "USER_NOT_ENTERED" (any case) every
    // entry stays empty.
    static std::vector<Common::EndGameUser> Build(const Table& table, const ResultBroadcastData& result);

    // The whole record: the table's common fields (with the runner-up amount), portrait,
    // the server's cause as win_reason, and the users above.
    static Common::EndGameResultForParentApp Record(const Table& table, const ResultBroadcastData& result);
};

}  // namespace Korvell::Games::Ludo
