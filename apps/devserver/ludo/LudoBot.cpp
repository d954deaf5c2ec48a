/*
 * Picks a bot's pawn by scoring each movable one on where the last roll would take it.
 */
#include "devserver/ludo/LudoBot.h"

namespace Korvell::DevServer::Ludo {

int LudoBot::ChoosePawn(const LudoRules& rules, int seat) {
    const auto& movable = rules.MovablePawns();
    if (movable.empty() || seat != rules.ActiveSeat())
        return -1;
    const auto& player = rules.Player(seat);
    int best = -1;
    long bestValue = -1;
    for (int id : movable) {
        const int from = player.pawns[static_cast<std::size_t>(id)].progress;
        const int to = from == LudoBoard::kYardProgress ? 0 : from + rules.LastRoll();
        const int cell = LudoBoard::CellIndex(player.colour, to);
        // Progress stays below 56, so it breaks ties within a class but never bridges the 1000
        // between classes. A yard pawn starts from -1 and scores 1999 for leaving.
        long value = from;  // furthest along first among equals
        if (LudoBoard::IsOnRing(to) && !LudoBoard::IsSafeCell(cell) && !rules.PawnsOnCell(cell, seat).empty())
            value += 4000;
        else if (to == LudoBoard::kGoalProgress)
            value += 3000;
        else if (from == LudoBoard::kYardProgress)
            value += 2000;
        else if (LudoBoard::IsOnRing(to) && LudoBoard::IsSafeCell(cell))
            value += 1000;
        // On equal values the pawn listed first is kept.
        if (value > bestValue) {
            bestValue = value;
            best = id;
        }
    }
    return best;
}

}  // namespace Korvell::DevServer::Ludo
