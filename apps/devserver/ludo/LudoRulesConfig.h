#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvell::DevServer::Ludo {

enum class LudoVariant {
    Speed,    // "speed_regular": points per tile, capture penalty, timed match, score decides
    Classic,  // "classic_regular": a six leaves the yard, first to bring pawns home wins
};

// The rules of one match. Counts are plain numbers; clocks are not part of the
// rules (the room runs them), except that a speed match ends when told its time is over.
struct LudoRulesConfig {
    LudoVariant variant = LudoVariant::Speed;
    int players = 2;             // 2 or 4
    int pointsForTile = 1;       // speed: points per step a pawn walks
    int totalLives = 3;          // skipped turns allowed before disqualification
    int pawnsRequiredToWin = 4;  // classic: pawns home that finish a player
    int diceNumberToRoll = 6;    // classic: the roll that leaves the yard
    int noOfPawnsInBase = 0;     // pawns that start in the yard
    int goalMultiplier = 2;      // speed: a pawn reaching the goal multiplies its score
    bool extraTurnOnSix = true;  // a six (below three in a row) rolls again
    bool extraTurnOnCapture = true;
    bool extraTurnOnGoal = true;
    int winners = 1;  // how many top ranks win (half the table)

    // The usual rules for a service key ("speed_regular", "classic_regular") and a
    // table size; nullopt for an unknown key or a size other than 2 or 4.
    static std::optional<LudoRulesConfig> For(std::string_view gameType, int players);
};

std::string_view GameTypeName(LudoVariant variant);

}  // namespace Korvell::DevServer::Ludo
