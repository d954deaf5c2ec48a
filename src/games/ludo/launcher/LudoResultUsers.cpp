/*
 * Converts a Ludo result broadcast into the user rows and the end-of-game record passed to the
 * parent app. Build makes one row per configured seat and fills them from the result's players,
 * taking pictures from the table's seats; Record wraps those rows in the shared record.
 */
#include "games/ludo/launcher/LudoResultUsers.h"

#include "common/extensions/StringExtensions.h"
#include "common/host/ResultOrientation.h"
#include "common/json/NumberText.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/ResultBroadcastData.h"

#include <algorithm>
#include <cctype>

namespace Korvell::Games::Ludo {
namespace {}  // namespace

std::vector<Common::EndGameUser> LudoResultUsers::Build(const Table& table,
                                                        const ResultBroadcastData& result) {
    // A negative player count is raised to 0 before the cast, which would otherwise turn it into a
    // huge size.
    const std::size_t count = static_cast<std::size_t>(std::max(0, table.gameDefinition.player_count));
    std::vector<Common::EndGameUser> users(count);
    if (Common::EndGameResultForParentApp::IsUserNotEntered(result.cause)) {
        // The rows keep their default values here, but their number still equals the player count.
        return users;
    }
    // Bounds the loop by both lists. With 4 seats and 2 result players, rows 0 and 1 are filled
    // and 2 and 3 stay default; with 5 players and 4 seats, the fifth is left out.
    const std::size_t filled = std::min(count, result.players.size());
    for (std::size_t i = 0; i < filled; ++i) {
        const Player& player = result.players[i];
        Common::EndGameUser& user = users[i];
        user._id = player.playerName;
        user.name = player.playerName;
        // The first seat whose name matches, ignoring case, supplies the picture. With no match,
        // pic_url keeps its default.
        for (const Seat& seat : table.seats) {
            if (Korvell::Common::StringExtensions::IsEqualsIgnoreCase(seat.playerName, player.playerName)) {
                user.pic_url = seat.profilePic;
                break;
            }
        }
        user.rank = std::to_string(player.rank);
        user.score = std::to_string(player.score);
        user.orderId = std::to_string(player.orderId);
        const bool named = std::find(result.winners.begin(), result.winners.end(), player.playerName) !=
                           result.winners.end();
        // Winning takes both a rank of 1 or 2 and a place in the winners list. A player ranked 2
        // and listed gets "W" and the winning amount; one ranked 1 but not listed, or ranked 3 and
        // listed, gets "L" and prize "0".
        if ((player.rank == 1 || player.rank == 2) && named) {
            user.prize = Common::Json::NumberText::FormatFloat(player.winningAmount);
            user.status = "W";
        } else {
            user.prize = "0";
            user.status = "L";
            // Rank 0 shows dashes in place of the numbers written above, so this must run after
            // them.
            if (player.rank == 0) {
                user.rank = "-";
                user.score = "-";
            }
        }
    }
    return users;
}

Common::EndGameResultForParentApp LudoResultUsers::Record(const Table& table,
                                                          const ResultBroadcastData& result) {
    Common::EndGameResultForParentApp record = Common::EndGameResultForParentApp::FromTable(
        table, result.cause, Common::ResultOrientation::Portrait, /*withRunnerUp=*/true);
    // Replaces the record's user list with the rows built here; the other fields stay as FromTable
    // set them.
    record.data.users = Build(table, result);
    return record;
}

}  // namespace Korvell::Games::Ludo
