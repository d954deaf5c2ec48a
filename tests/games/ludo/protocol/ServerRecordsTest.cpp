// The development server writes the server's records with these types: their
// text must carry every key in the order the records declare them.

#include "common/json/JsonRecord.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/RConAckData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"

#include <gtest/gtest.h>

namespace Korvell::Games::Ludo {
namespace {

using Common::Json::Write;

// Filled by position: id, currentIndex, targetIndex, score, color, isSafe. Both tests use it, so
// kPawnText has to change along with it.
const PawnInfo kPawn{3, 26, 30, 7, "blue", true};
const char* const kPawnText =
    R"({"id":3,"currentIndex":26,"targetIndex":30,"score":7,"color":"blue","isSafe":true})";

TEST(ServerRecordText, TurnChangeNestsPlayersAndPawnsInDeclaredOrder) {
    // Six fields are never assigned below: turnSkipped, turnsSkipped, isLeftTable, rank,
    // pawnsReachedHome and isWinner. A plain declaration does not zero built-in members, so the
    // false and 0 expected for them depend on Player's own initialisers.
    Player ann;
    ann.playerIndex = 0;
    ann.playerName = "ann";
    ann.remainingSkips = 3;
    ann.message = "";
    ann.turnScore = 5;
    ann.scoreMultiplier = 1;
    ann.pawns = {kPawn};
    ann.score = 61;
    ann.assignedPawnType = "blue";
    ann.winningAmount = 18.9f;
    ann.orderId = 1;
    // A whole float is written without a decimal point, so 15.0f becomes 15, while 9.5 and 431.25
    // keep their fractions.
    TurnChangeBroadcastData data{"LUDO42", 12, "ann", 15.0f, 9.5f, {ann}, 431.25f, false};
    EXPECT_EQ(
        Write(data),
        std::string(
            R"({"gameId":"LUDO42","turnId":12,"activePlayer":"ann","maxTurnTime":15,)"
            R"("remainingTime":9.5,"players":[{"playerIndex":0,"playerName":"ann","turnSkipped":false,)"
            R"("remainingSkips":3,"turnsSkipped":0,"message":"","turnScore":5,"scoreMultiplier":1,)"
            R"("pawns":[)") +
            kPawnText +
            R"(],"score":61,"assignedPawnType":"blue","isLeftTable":false,"rank":0,"winningAmount":18.9,)"
            R"("orderId":1,"pawnsReachedHome":0,"isWinner":false}],"gameTime":431.25,"isGameOver":false})");
}

TEST(ServerRecordText, OtherServerRecordsInDeclaredOrder) {
    EXPECT_EQ(
        Write(ConnectAckData{"LUDO42", "ann", 30.0f, 600, 15, 3, 1, "1x,2x", "b-7", 2, 6}),
        R"({"gameId":"LUDO42","playerName":"ann","counter":30,"gameTime":600,"turnTime":15,"totalLives":3,)"
        R"("pointsForTile":1,"multipliers":"1x,2x","buildTime":"b-7","pawnsRequiredToWin":2,)"
        R"("diceNumberToRoll":6})");
    // The same pawn appears in both shapes: pawnMoved is a single object, pawnsKilled an array,
    // which keeps its brackets even with one entry.
    EXPECT_EQ(
        Write(PawnMovedBroadcastData{"ann", "LUDO42", 12, 4, kPawn, {kPawn}}),
        std::string(R"({"activePlayer":"ann","gameId":"LUDO42","turnId":12,"rolledNumber":4,"pawnMoved":)") +
            kPawnText + R"(,"pawnsKilled":[)" + kPawnText + "]}");
    // The seat is nested in its own declared order, in which playerIndex comes last, whereas
    // Player writes playerIndex first.
    EXPECT_EQ(Write(RConAckData{"LUDO42", "speed_regular", 2, true, {Seat{"ann", "", "red", 1}}, 12.5f}),
              R"({"gameId":"LUDO42","gameType":"speed_regular","roundId":2,"gameStarted":true,)"
              R"("seats":[{"playerName":"ann","profilePic":"","assignedPawnType":"red","playerIndex":1}],)"
              R"("counter":12.5})");
    // An empty player list must be written as [], neither left out nor sent as null.
    EXPECT_EQ(Write(ResultBroadcastData{"LUDO42", {}, "GAME_TIME_OVER", {"ann", "bob"}}),
              R"({"gameId":"LUDO42","players":[],"cause":"GAME_TIME_OVER","winners":["ann","bob"]})");
}

}  // namespace
}  // namespace Korvell::Games::Ludo
