/*
 * Writes the tutorial's fixed match as JSON text and reads that text back into the broadcast
 * records. Each public reader calls its matching text builder and hands the result to one shared
 * template, so the canned turns pass through JSON parsing instead of being filled in field by
 * field. The positions and scores are literals chosen by turn id, so the pawn lists, player totals
 * and moves have to be changed together to keep telling the same story. No state is kept between
 * calls.
 */
#include "games/ludo/practice/LudoPracticeScript.h"

#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>

#include "common/debugger/Debug.h"
#include "common/json/JsonRecord.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

// The game ids of the script are placeholders nothing reads.
constexpr const char* kGameId = "\"practice-game\"";

// Serializing through Boost.JSON adds the surrounding quotes and escapes special characters, so a
// player name containing a quote or backslash cannot break the hand-built text. The result must
// not be quoted again.
std::string Quoted(const std::string& text) {
    return boost::json::serialize(boost::json::string(text));
}

// `colour` is inserted unescaped, so it must be a plain word. Current and target index are equal
// because the pawn is at rest.
std::string PawnText(int id, int index, int score, const char* colour, bool safe) {
    return "{\"id\":" + std::to_string(id) + ",\"currentIndex\":" + std::to_string(index) +
           ",\"targetIndex\":" + std::to_string(index) + ",\"score\":" + std::to_string(score) +
           ",\"color\":\"" + colour + "\",\"isSafe\":" + (safe ? "true" : "false") + "}";
}

std::string MoveText(int id, int from, int to, int score, const char* colour) {
    return "{\"id\":" + std::to_string(id) + ",\"currentIndex\":" + std::to_string(from) +
           ",\"targetIndex\":" + std::to_string(to) + ",\"score\":" + std::to_string(score) +
           ",\"color\":\"" + colour + "\",\"isSafe\":false}";
}

// Blue pawns per turn: turn 1 has pawn 1 out on cell 7, turn 2 both 0 and 1 there,
// turn 3 pawn 0 on 10 after the capture. Pawns on the start cell (1) are safe.
std::string BluePawns(int turnId) {
    // Pawn 0 follows the two rolls: 1 + 6 = 7, then 7 + 3 = 10.
    const int pawn0Index = turnId == 1 ? 1 : (turnId == 2 ? 7 : 10);
    // The last value adds up as 6 for the first move, 3 for the second and 35 taken from the
    // captured green pawn, giving 44.
    const int pawn0Score = turnId == 1 ? 0 : (turnId == 2 ? 6 : 44);
    return "[" + PawnText(0, pawn0Index, pawn0Score, "blue", pawn0Index == 1) + "," +
           PawnText(1, 7, 6, "blue", false) + "," + PawnText(2, 1, 0, "blue", true) + "," +
           PawnText(3, 1, 0, "blue", true) + "]";
}

// Green pawns: pawn 0 out on cell 10 until it is captured, the others on the start cell 27.
std::string GreenPawns(int turnId) {
    // The capture happens in move 2, so turn 3 is the first snapshot that shows it.
    const bool captured = turnId >= 3;
    return "[" + PawnText(0, captured ? 27 : 10, captured ? 0 : 35, "green", captured) + "," +
           PawnText(1, 27, 0, "green", true) + "," + PawnText(2, 27, 0, "green", true) + "," +
           PawnText(3, 27, 0, "green", true) + "]";
}

// `quotedName` must already be a JSON string, quotes included, whereas `colour` is passed bare and
// quoted here. `pawns` is a finished JSON array.
std::string PlayerText(int index, const std::string& quotedName, const char* colour, int score, int turnScore,
                       const std::string& pawns) {
    return "{\"playerIndex\":" + std::to_string(index) + ",\"playerName\":" + quotedName +
           ",\"turnSkipped\":false,\"remainingSkips\":3,\"turnsSkipped\":0,\"message\":\"\",\"turnScore\":" +
           std::to_string(turnScore) + ",\"scoreMultiplier\":0,\"pawns\":" + pawns +
           ",\"score\":" + std::to_string(score) + ",\"assignedPawnType\":\"" + colour +
           "\",\"isLeftTable\":false,\"rank\":0,\"pawnsReachedHome\":0,\"isWinner\":false}";
}

template <class T>
T ReadRecord(const std::string& text, const char* what) {
    // Empty text is how the builders report an unknown turn id, so it yields a default record
    // without logging an error.
    if (text.empty()) {
        return T{};
    }
    std::string error;
    if (auto record = Common::Json::Read<T>(text, &error)) {
        return std::move(*record);
    }
    // Reached when the text and the record type no longer agree, for instance after an edit to the
    // literals. The caller still gets a default record, so this log line is the only sign of the
    // failure.
    Debug::LogError(std::string("LudoPracticeScript: ") + what + " does not read: " + error);
    return T{};
}

}  // namespace

std::string LudoPracticeScript::TurnChangeText(int turnId, const std::string& playerName) {
    if (turnId < 1 || turnId > 3) {
        return {};
    }
    const std::string self = Quoted(playerName);
    // Each total is the sum of that side's pawn scores: blue has 6, then 6 + 6 = 12, then 44 + 6 =
    // 50. Keep these in step with BluePawns and GreenPawns.
    const int blueScore = turnId == 1 ? 6 : (turnId == 2 ? 12 : 50);
    const int greenScore = turnId == 3 ? 0 : 35;
    // The capture moves 35 points from green to blue, so the two turn scores in turn 3 mirror each
    // other.
    const int blueTurnScore = turnId == 3 ? 35 : 0;
    const int greenTurnScore = turnId == 3 ? -35 : 0;
    // `self` is already quoted, so the literal used for the end of the script carries its own
    // quotes too.
    const std::string active = turnId == 3 ? "\"none\"" : self;
    return "{\"gameId\":" + std::string(kGameId) + ",\"turnId\":" + std::to_string(turnId) +
           ",\"activePlayer\":" + active + ",\"maxTurnTime\":15.0,\"remainingTime\":15.0,\"players\":[" +
           PlayerText(0, self, "blue", blueScore, blueTurnScore, BluePawns(turnId)) + "," +
           PlayerText(2, "\"opponent\"", "green", greenScore, greenTurnScore, GreenPawns(turnId)) +
           "],\"gameTime\":1200.0,\"isGameOver\":false}";
}

std::string LudoPracticeScript::DiceRolledText(int turnId, const std::string& playerName) {
    // Turn 3 only shows the final position, so it has no roll, and no move either.
    if (turnId < 1 || turnId > 2) {
        return {};
    }
    // The pawn list is the position before the move: for turn 1, pawn 0 is still on cell 1 when
    // the 6 is rolled.
    return "{\"activePlayer\":" + Quoted(playerName) + ",\"gameId\":" + kGameId +
           ",\"turnId\":" + std::to_string(turnId) + ",\"rolledNumber\":" + (turnId == 1 ? "6" : "3") +
           ",\"movablePawns\":" + BluePawns(turnId) + "}";
}

std::string LudoPracticeScript::PawnMovedText(int turnId, const std::string& playerName) {
    if (turnId < 1 || turnId > 2) {
        return {};
    }
    const std::string head = "{\"activePlayer\":" + Quoted(playerName) + ",\"gameId\":" + kGameId +
                             ",\"turnId\":" + std::to_string(turnId);
    if (turnId == 1) {
        // The target and score match pawn 0 in the turn 2 snapshot: cell 7, score 6.
        return head + ",\"rolledNumber\":6,\"pawnMoved\":" + MoveText(0, 1, 7, 6, "blue") +
               ",\"pawnsKilled\":[]}";
    }
    // Pawn 0 ends on cell 10 with 44, as in the turn 3 snapshot, and the captured pawn's target is
    // green's start cell 27.
    return head + ",\"rolledNumber\":3,\"pawnMoved\":" + MoveText(0, 7, 10, 44, "blue") +
           ",\"pawnsKilled\":[" + MoveText(0, 9, 27, 9, "green") + "]}";
}

TurnChangeBroadcastData LudoPracticeScript::TurnChange(int turnId, const std::string& playerName) {
    return ReadRecord<TurnChangeBroadcastData>(TurnChangeText(turnId, playerName), "turn change");
}

DiceRolledBroadcastData LudoPracticeScript::DiceRolled(int turnId, const std::string& playerName) {
    return ReadRecord<DiceRolledBroadcastData>(DiceRolledText(turnId, playerName), "dice roll");
}

PawnMovedBroadcastData LudoPracticeScript::PawnMoved(int turnId, const std::string& playerName) {
    return ReadRecord<PawnMovedBroadcastData>(PawnMovedText(turnId, playerName), "pawn move");
}

}  // namespace Korvell::Games::Ludo
