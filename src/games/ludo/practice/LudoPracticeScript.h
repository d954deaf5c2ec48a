#pragma once

#include <string>

#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"

namespace Korvell::Games::Ludo {

// The tutorial's canned session records, written as the server writes them and read
// with the same JSON reader as server messages: turn 1, roll 1 (a 6), move 1 (blue pawn
// 0 out to cell 7), turn 2, roll 2 (a 3), move 2 (blue pawn 0 to 10, capturing green
// pawn 0) and turn 3 (the end: no active player). `playerName` is the local player.
class LudoPracticeScript {
  public:
    static std::string TurnChangeText(int turnId, const std::string& playerName);
    static std::string DiceRolledText(int turnId, const std::string& playerName);
    static std::string PawnMovedText(int turnId, const std::string& playerName);

    // The records read from the texts above (turnId 1..3 for turn changes, 1..2 for
    // rolls and moves; other ids give empty records).
    static TurnChangeBroadcastData TurnChange(int turnId, const std::string& playerName);
    static DiceRolledBroadcastData DiceRolled(int turnId, const std::string& playerName);
    static PawnMovedBroadcastData PawnMoved(int turnId, const std::string& playerName);
};

}  // namespace Korvell::Games::Ludo
