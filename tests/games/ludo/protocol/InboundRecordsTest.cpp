// Reading the bodies a game server (and the check-in service) sends: nested
// players and pawns, numbers and booleans bare or quoted, unknown keys ignored,
// missing keys left at their defaults, malformed bodies refused with a reason.

#include "common/json/JsonRecord.h"
#include "games/ludo/protocol/CheckInResponse.h"
#include "games/ludo/protocol/CloseAckData.h"
#include "games/ludo/protocol/ConATimerBroadcastData.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/DisconnectedBroadcastData.h"
#include "games/ludo/protocol/FraudBroadcastData.h"
#include "games/ludo/protocol/GameOverCause.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/RConAckData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/STimeBroadcastData.h"
#include "games/ludo/protocol/SeatCancelBroadcastData.h"
#include "games/ludo/protocol/SeatsBroadcastData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"
#include "games/ludo/protocol/StartBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "session/envelope/MessageEnvelope.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <string_view>

namespace Korvell::Games::Ludo {
namespace {

using Common::Json::Read;
using Common::Json::Write;

// Turns JSON text into typed protocol records and checks what each field holds afterwards.
// ReadBody serves the tests that expect success: it reports a refusal with its reason and the
// body, then hands back a default record so the test can go on. The refusal tests call Read
// directly, because they need the empty result and the error text. Only the turn change test
// starts from a whole frame and cuts it first; the others begin at the body. Checks common to the
// inbound records run once per type, and the tests share nothing but constant text.
template <class T>
T ReadBody(std::string_view body) {
    std::string error;
    std::optional<T> record = Read<T>(body, &error);
    EXPECT_TRUE(record.has_value()) << error << "\n in: " << body;
    return record.value_or(T{});
}

// A turn change as a server sends it: quoted numbers and booleans, a player
// with only some keys, and keys this client does not know.
constexpr std::string_view kTurnChangeFrame =
    R"(TURNCHANGE#{"gameId":"LUDO42","turnId":"12","activePlayer":"bob#2","maxTurnTime":15,)"
    R"("remainingTime":"9.5","players":[)"
    R"({"playerIndex":0,"playerName":"ann","turnSkipped":false,"remainingSkips":3,"turnsSkipped":0,)"
    R"("message":"","turnScore":5,"scoreMultiplier":1,"pawns":[)"
    R"({"id":0,"currentIndex":-1,"targetIndex":-1,"score":0,"color":"blue","isSafe":true},)"
    R"({"id":1,"currentIndex":-2,"targetIndex":-2,"score":56,"color":"blue","isSafe":"true"}],)"
    R"("score":61,"assignedPawnType":"blue","isLeftTable":false,"rank":0,"winningAmount":0,"orderId":1,)"
    R"("pawnsReachedHome":1,"isWinner":false,"avatarFrame":{"style":"gold","tier":[1,2]}},)"
    R"({"playerIndex":"2","playerName":"bob#2","turnSkipped":"true","remainingSkips":2,"turnsSkipped":1,)"
    R"("message":"You missed a turn #1","pawns":[],"assignedPawnType":"green"}],)"
    R"("gameTime":431.25,"isGameOver":false,"serverTs":1766432700})"
    "\n";

TEST(InboundRecords, TurnChangeFrameReadsNestedPlayersAndPawns) {
    // The cut has to be made at the first '#' only, since the player name and the message inside
    // the body contain that sign too. The frame also ends in a newline, which must not stop the
    // body from being read.
    const auto message = Session::MessageEnvelope::Cut(kTurnChangeFrame);
    ASSERT_TRUE(message.has_value());
    // The frame spells the name in capitals; the envelope gives it in lower case.
    ASSERT_EQ(message->protocolName, "turnchange");
    const auto data = ReadBody<TurnChangeBroadcastData>(message->body);

    EXPECT_EQ(data.gameId, "LUDO42");
    EXPECT_EQ(data.turnId, 12);
    EXPECT_EQ(data.activePlayer, "bob#2");
    EXPECT_EQ(data.maxTurnTime, 15.0f);
    // Arrives as the text "9.5" while maxTurnTime beside it is a bare 15, and both must end up as
    // plain floats. The values 9.5 and 431.25 are exact in binary, so comparing for equality is
    // sound.
    EXPECT_EQ(data.remainingTime, 9.5f);
    EXPECT_EQ(data.gameTime, 431.25f);
    EXPECT_FALSE(data.isGameOver);
    ASSERT_EQ(data.players.size(), 2u);

    const Player& ann = data.players[0];
    // pawnType() turns the colour text of the record into the enum, so this checks the text and
    // its mapping together.
    EXPECT_EQ(ann.pawnType(), PawnType::blue);
    EXPECT_EQ(ann.score, 61);
    EXPECT_EQ(ann.orderId, 1);
    ASSERT_EQ(ann.pawns.size(), 2u);
    // The two pawns differ in place: the first is at -1 and has not reached the goal, the second
    // is at -2 with a score of 56 and has.
    EXPECT_FALSE(ann.pawns[0].isReachedGoal());
    EXPECT_TRUE(ann.pawns[0].isSafe);
    EXPECT_TRUE(ann.pawns[1].isReachedGoal());
    // Sent as the quoted "true", unlike the bare value of the first pawn.
    EXPECT_TRUE(ann.pawns[1].isSafe);
    EXPECT_EQ(ann.pawns[1].score, 56);
    EXPECT_EQ(ann.pawns[1].pawnType(), PawnType::blue);

    const Player& bob = data.players[1];
    // The index comes from the record and not from the position in the list: bob is the second
    // entry but has index 2.
    EXPECT_EQ(bob.playerIndex, 2);
    EXPECT_EQ(bob.playerName, "bob#2");
    EXPECT_TRUE(bob.turnSkipped);
    EXPECT_EQ(bob.message, "You missed a turn #1");
    EXPECT_EQ(bob.pawnType(), PawnType::green);
    EXPECT_TRUE(bob.pawns.empty());
    // Keys the server left out keep their defaults.
    EXPECT_EQ(bob.score, 0);
    EXPECT_EQ(bob.rank, 0);
    EXPECT_FALSE(bob.isLeftTable);
    EXPECT_FALSE(bob.isWinner);
}

TEST(InboundRecords, ConnectAckCarriesTheRules) {
    const auto data = ReadBody<ConnectAckData>(
        R"({"gameId":"LUDO42","playerName":"ann","counter":29.7,"gameTime":"600","turnTime":15,"totalLives":3,)"
        R"("pointsForTile":1,"multipliers":"1x,2x,3x","buildTime":"2026-12-20 10:00","pawnsRequiredToWin":2,)"
        R"("diceNumberToRoll":6,"region":"ap-south"})");
    EXPECT_EQ(data.gameId, "LUDO42");
    EXPECT_EQ(data.playerName, "ann");
    // Compared with the float literal, so the reader must round 29.7 to the same float the
    // compiler does.
    EXPECT_EQ(data.counter, 29.7f);
    EXPECT_EQ(data.gameTime, 600);
    EXPECT_EQ(data.turnTime, 15);
    EXPECT_EQ(data.totalLives, 3);
    EXPECT_EQ(data.pointsForTile, 1);
    // The list stays one piece of text; splitting it is not part of reading the record.
    EXPECT_EQ(data.multipliers, "1x,2x,3x");
    EXPECT_EQ(data.buildTime, "2026-12-20 10:00");
    EXPECT_EQ(data.pawnsRequiredToWin, 2);
    EXPECT_EQ(data.diceNumberToRoll, 6);
}

// Colour names are case-sensitive lower case; anything else is no colour.
TEST(InboundRecords, SeatColoursFollowTheWireNamesExactly) {
    const auto data = ReadBody<SeatsBroadcastData>(
        R"({"gameId":"LUDO42","noOfPawnsInBase":"4","seats":[)"
        R"({"playerName":"ann","profilePic":"https://pics.example/a.png","assignedPawnType":"blue","playerIndex":0},)"
        R"({"playerName":"bob","assignedPawnType":"red","playerIndex":1},)"
        R"({"playerName":"cy","assignedPawnType":"green","playerIndex":2},)"
        R"({"playerName":"di","assignedPawnType":"yellow","playerIndex":3},)"
        R"({"playerName":"ed","assignedPawnType":"Blue"},)"
        R"({"playerName":"fi","assignedPawnType":"YELLOW"},)"
        R"({"playerName":"gu","assignedPawnType":" red"},)"
        R"({"playerName":"ha","assignedPawnType":"purple"},)"
        R"({"playerName":"io"}]})");
    EXPECT_EQ(data.noOfPawnsInBase, 4);
    // Same order as the seats above. The five at the end are none for different reasons: a capital
    // letter, all capitals, a leading space, an unknown colour and no colour key at all. None of
    // them makes the body invalid; the seat is read and just has no colour.
    const PawnType expected[] = {PawnType::blue,   PawnType::red,  PawnType::green,
                                 PawnType::yellow, PawnType::none, PawnType::none,
                                 PawnType::none,   PawnType::none, PawnType::none};
    // The loop indexes expected by seat, so a different count has to end the test before it.
    ASSERT_EQ(data.seats.size(), std::size(expected));
    for (std::size_t i = 0; i < data.seats.size(); ++i)
        EXPECT_EQ(data.seats[i].pawnType(), expected[i]) << data.seats[i].playerName;
    EXPECT_EQ(data.seats[0].profilePic, "https://pics.example/a.png");
    EXPECT_EQ(data.seats[3].playerIndex, 3);

    // A cancelled seat follows the same strict spelling, so "Red" is no colour here either.
    EXPECT_EQ(
        ReadBody<SeatCancelBroadcastData>(R"({"leftPlayer":"bob","assignedPawnType":"red"})").pawnType(),
        PawnType::red);
    EXPECT_EQ(
        ReadBody<SeatCancelBroadcastData>(R"({"leftPlayer":"bob","assignedPawnType":"Red"})").pawnType(),
        PawnType::none);
}

TEST(InboundRecords, DiceAndPawnMovesReadTheirPawns) {
    const auto dice = ReadBody<DiceRolledBroadcastData>(
        R"({"activePlayer":"ann","gameId":"LUDO42","turnId":12,"rolledNumber":"6","movablePawns":[)"
        R"({"id":0,"currentIndex":-1,"targetIndex":0,"color":"blue"},{"id":3,"currentIndex":20,"targetIndex":26,)"
        R"("color":"blue","isSafe":false}]})");
    EXPECT_EQ(dice.rolledNumber, 6);
    // Stops the test before the second element is accessed if the list came out shorter.
    ASSERT_EQ(dice.movablePawns.size(), 2u);
    EXPECT_EQ(dice.movablePawns[1].id, 3);
    // The target is the place after the roll: 20 and a six make 26.
    EXPECT_EQ(dice.movablePawns[1].targetIndex, 26);

    const auto moved = ReadBody<PawnMovedBroadcastData>(
        R"({"activePlayer":"ann","gameId":"LUDO42","turnId":12,"rolledNumber":6,)"
        R"("pawnMoved":{"id":3,"currentIndex":26,"targetIndex":26,"score":7,"color":"blue","isSafe":"false"},)"
        R"("pawnsKilled":[{"id":1,"currentIndex":-1,"targetIndex":-1,"score":0,"color":"red","isSafe":false}]})");
    EXPECT_EQ(moved.turnId, 12);
    EXPECT_EQ(moved.pawnMoved.id, 3);
    // After the move the pawn reports its new place, so currentIndex equals the target 26 that the
    // dice record announced for it.
    EXPECT_EQ(moved.pawnMoved.currentIndex, 26);
    EXPECT_EQ(moved.pawnMoved.score, 7);
    ASSERT_EQ(moved.pawnsKilled.size(), 1u);
    EXPECT_EQ(moved.pawnsKilled[0].pawnType(), PawnType::red);
    // A killed pawn is sent with -1, the same index from which the dice record lets a pawn move to
    // 0.
    EXPECT_EQ(moved.pawnsKilled[0].currentIndex, -1);
}

TEST(InboundRecords, ReconnectAckRestoresSeatsAndStartState) {
    const auto data = ReadBody<RConAckData>(
        R"({"gameId":"LUDO42","gameType":"speed_regular","roundId":2,"gameStarted":"true","counter":0,)"
        R"("seats":[{"playerName":"ann","profilePic":"","assignedPawnType":"yellow","playerIndex":3}]})");
    EXPECT_EQ(data.gameType, "speed_regular");
    EXPECT_EQ(data.roundId, 2);
    EXPECT_TRUE(data.gameStarted);
    // The body has a whole number here, which a float field must accept.
    EXPECT_EQ(data.counter, 0.0f);
    ASSERT_EQ(data.seats.size(), 1u);
    EXPECT_EQ(data.seats[0].pawnType(), PawnType::yellow);
}

TEST(InboundRecords, ResultNamesWinnersAndCause) {
    const auto data = ReadBody<ResultBroadcastData>(
        R"({"gameId":"LUDO42","cause":"FULL_SCORE","winners":["ann"],"players":[)"
        R"({"playerName":"ann","rank":1,"winningAmount":18.9,"isWinner":true,"score":"120","orderId":1},)"
        R"({"playerName":"bob","rank":2,"winningAmount":0,"isWinner":false,"isLeftTable":true}]})");
    // The cause is matched by its name in the text and becomes an enum value.
    EXPECT_EQ(data.cause, GameOverCause::FULL_SCORE);
    // Winners are bare names, not player objects; the amounts and ranks are found in the players
    // list.
    ASSERT_EQ(data.winners.size(), 1u);
    EXPECT_EQ(data.winners[0], "ann");
    ASSERT_EQ(data.players.size(), 2u);
    EXPECT_EQ(data.players[0].winningAmount, 18.9f);
    EXPECT_EQ(data.players[0].score, 120);
    EXPECT_TRUE(data.players[0].isWinner);
    EXPECT_TRUE(data.players[1].isLeftTable);
}

TEST(InboundRecords, SmallNoticesReadTheirFields) {
    const auto stime = ReadBody<STimeBroadcastData>(R"({"startTime":"5.9","activePlayer":""})");
    // The fraction has to survive although the number is quoted; reading it as an integer would
    // give 5.
    EXPECT_EQ(stime.startTime, 5.9f);
    const auto start =
        ReadBody<StartBroadcastData>(R"({"gameId":"LUDO42","gameType":"speed_regular","gameTime":0.5})");
    EXPECT_EQ(start.gameType, "speed_regular");
    EXPECT_EQ(start.gameTime, 0.5f);
    EXPECT_EQ(ReadBody<CloseAckData>(R"({"gameId":"LUDO42","leftPlayer":"bob"})").leftPlayer, "bob");
    const auto fraud = ReadBody<FraudBroadcastData>(R"({"code":"F01","message":"Collusion suspected"})");
    EXPECT_EQ(fraud.code, "F01");
    EXPECT_EQ(fraud.message, "Collusion suspected");
    EXPECT_EQ(ReadBody<DisconnectedBroadcastData>(R"({"disconnectedPlayer":"cy"})").disconnectedPlayer, "cy");
    EXPECT_EQ(ReadBody<ConATimerBroadcastData>(R"({"counter":"12.5"})").counter, 12.5f);
    const auto chat = ReadBody<SendOrReceiveMessage>(
        R"({"gameId":"LUDO42","turnId":4,"roundId":0,"playerName":"bob","activePlayer":"ann","emojiId":"#9"})");
    EXPECT_EQ(chat.playerName, "bob");
    EXPECT_EQ(chat.turnId, 4);
    // The id is text, and its '#' is kept as part of the value.
    EXPECT_EQ(chat.emojiId, "#9");
}

TEST(InboundRecords, CheckInAnswerReadsStatusNodeAndCookie) {
    const auto data = ReadBody<CheckInResponse>(
        R"({"status":"200","nodeIP":"wss://node-3.example:8443/ludo","awsalbcookie":"AbC/12+x==",)"
        R"("gameId":"LUDO42","message":"ok"})");
    // The status is quoted in the answer but compares as a number.
    EXPECT_EQ(data.status, 200);
    EXPECT_EQ(data.nodeIP, "wss://node-3.example:8443/ludo");
    // Slash, plus and equals signs must come through unchanged, as the cookie is only usable
    // exactly as it was given.
    EXPECT_EQ(data.awsalbcookie, "AbC/12+x==");
    EXPECT_EQ(data.gameId, "LUDO42");
}

// Every inbound record: an empty object or one with only unknown keys gives the
// defaults; text that is not a JSON object is refused with a reason.
template <class T>
class InboundRecordShape : public ::testing::Test {};

using InboundTypes =
    ::testing::Types<ConnectAckData, SeatsBroadcastData, STimeBroadcastData, StartBroadcastData,
                     TurnChangeBroadcastData, DiceRolledBroadcastData, PawnMovedBroadcastData, RConAckData,
                     SeatCancelBroadcastData, CloseAckData, FraudBroadcastData, ResultBroadcastData,
                     DisconnectedBroadcastData, ConATimerBroadcastData, SendOrReceiveMessage,
                     CheckInResponse>;
// A new inbound record gets the two shape tests below by being added to InboundTypes. It must have
// a default constructor and work with both Read and Write.
TYPED_TEST_SUITE(InboundRecordShape, InboundTypes);

TYPED_TEST(InboundRecordShape, MissingKeysKeepDefaults) {
    // Records are compared through their written form, so the types need no equality operator. A
    // field takes part in the comparison only if Write puts it out.
    const std::string defaults = Write(TypeParam{});
    // The unknown key holds an array with an object and a null inside, so the reader must skip a
    // whole nested value and not just a simple one. The last body shows that spaces and a newline
    // around the object are allowed.
    for (const char* body : {"{}", R"({"unknownKey":[1,{"x":null}],"another":"#"})", " {  } \n"}) {
        std::string error;
        const auto record = Read<TypeParam>(body, &error);
        // Must be fatal, because the record is dereferenced on the next line.
        ASSERT_TRUE(record.has_value()) << body << ": " << error;
        EXPECT_EQ(Write(*record), defaults) << body;
    }
}

TYPED_TEST(InboundRecordShape, RefusesTextThatIsNotAnObject) {
    // The quoted "{}" is a JSON string that merely looks like an object, and the next body breaks
    // off after a key. The last one is a complete object with text behind it, so reading has to go
    // on to the end of the input instead of stopping at the closing brace.
    for (const char* body : {"", "not json", "[]", "42", "\"{}\"", "{\"gameId\":", "{} trailing"}) {
        std::string error;
        EXPECT_FALSE(Read<TypeParam>(body, &error).has_value()) << body;
        // A refusal without a reason would leave the caller nothing to log, so the text is
        // required even for empty input.
        EXPECT_FALSE(error.empty()) << body;
    }
}

struct BadBody {
    const char* body;
    const char* mentions;  // the error names the offending field
};
// Names the case in test listings.
void PrintTo(const BadBody& c, std::ostream* os) {
    *os << c.body;
}

class TurnChangeBadBody : public ::testing::TestWithParam<BadBody> {};

TEST_P(TurnChangeBadBody, IsRefusedNamingTheField) {
    std::string error;
    // One bad field refuses the whole record; it does not fall back to that field's default as a
    // missing key would.
    EXPECT_FALSE(Read<TurnChangeBroadcastData>(GetParam().body, &error).has_value());
    // Searches for the field's name only, so the rest of the wording can change freely.
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnChangeBadBody,
    ::testing::Values(BadBody{R"({"turnId":"twelve"})", "turnId"},
                      BadBody{R"({"turnId":3000000000})", "turnId"}, BadBody{R"({"turnId":1.5})", "turnId"},
                      BadBody{R"({"players":{"playerName":"ann"}})", "players"},
                      BadBody{R"({"players":[{"pawns":[{"id":0},{"id":"x"}]}]})", "pawns[1].id"},
                      BadBody{R"({"isGameOver":"maybe"})", "isGameOver"},
                      BadBody{R"({"remainingTime":1e60})", "remainingTime"}));

}  // namespace
}  // namespace Korvell::Games::Ludo
