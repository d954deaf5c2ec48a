/*
 * Exercises the Ludo rules as a turn machine: NextTurn opens a turn, Roll yields the movable
 * pawns, Move applies one of them, and NextTurn decides who plays next. Tests place pawns directly
 * with SetPawnProgress, where -1 is the yard, 0 the start cell and 56 the goal, so that a single
 * roll reaches the situation of interest. Rolls are passed in as numbers, which keeps results
 * fixed. Besides movement, the tests cover captures, scoring, skipped turns, leaving, and how a
 * match ends and is ranked.
 */
#include "devserver/ludo/LudoRules.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace Korvell::DevServer::Ludo {
namespace {

LudoRulesConfig Config(LudoVariant variant, int players) {
    auto config =
        LudoRulesConfig::For(variant == LudoVariant::Speed ? "speed_regular" : "classic_regular", players);
    EXPECT_TRUE(config.has_value());
    return *config;
}

// Cuts a fixed list of four to the table size, so seat numbers follow the list: ann is 0, bob 1.
// More than four players would get empty names.
std::vector<std::string> Names(int players) {
    std::vector<std::string> names{"ann", "bob", "cat", "dan"};
    names.resize(static_cast<std::size_t>(players));
    return names;
}

// A started match where every pawn of every player is parked in the goal except
// the ones a case places, so only the placed pawns can move.
struct Table {
    // The rules need one NextTurn before the first roll; it gives the turn to seat 0. Parking is a
    // separate step, so a test that doesn't call ParkAll plays from the starting layout of its
    // variant.
    explicit Table(LudoVariant variant, int players = 2) : rules(Config(variant, players), Names(players)) {
        rules.NextTurn();
    }
    // Call this before placing pawns, since it overwrites the progress of every pawn. Placing
    // pawns on 56 this way doesn't end the match; the tests reach the end through Move, Leave,
    // SkipTurn or TimeOver.
    void ParkAll() {
        for (const auto& p : rules.Players())
            for (int id = 0; id < 4; ++id) rules.SetPawnProgress(p.seat, id, 56);
    }
    LudoRules rules;
};

TEST(LudoRulesConfigTest, KnowsBothServiceKeysAndTableSizes) {
    EXPECT_TRUE(LudoRulesConfig::For("speed_regular", 2));
    EXPECT_TRUE(LudoRulesConfig::For("classic_regular", 4));
    // For returns an empty result for a key it doesn't know, and also for a known key with an
    // unsupported table size such as three players.
    EXPECT_FALSE(LudoRulesConfig::For("classic_bo3", 2));
    EXPECT_FALSE(LudoRulesConfig::For("speed_regular", 3));
    EXPECT_EQ(LudoRulesConfig::For("classic_regular", 2)->noOfPawnsInBase, 4);
    EXPECT_EQ(LudoRulesConfig::For("speed_regular", 2)->noOfPawnsInBase, 0);
    EXPECT_EQ(LudoRulesConfig::For("speed_regular", 4)->winners, 2);
}

TEST(LudoRulesTest, SeatsGetOppositeColoursAtTwoAndAllFourAtFour) {
    LudoRules two(Config(LudoVariant::Speed, 2), Names(2));
    EXPECT_EQ(two.Player(0).colour, 0);
    EXPECT_EQ(two.Player(1).colour, 2);
    LudoRules four(Config(LudoVariant::Speed, 4), Names(4));
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(four.Player(seat).colour, seat);
    // The lookup ignores case, so CAT finds cat in seat 2, and an unknown name gives -1 instead of
    // an error.
    EXPECT_EQ(four.SeatOf("CAT"), 2);
    EXPECT_EQ(four.SeatOf("eve"), -1);
}

// One pawn of seat 0 at `from`, a roll of `roll`: is it movable, and where does it end?
struct MoveCase {
    const char* name;
    LudoVariant variant;
    int from;
    int roll;
    bool movable;
    // Read only when movable is true; the refused cases just put 0 here.
    int to;
};
// Names the case in test listings.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class LudoMoveTest : public ::testing::TestWithParam<MoveCase> {};

// Pawn 1 of seat 0 is the one pawn outside the goal, so the movable list must be either empty or
// exactly {1}.
TEST_P(LudoMoveTest, MovesOnlyWhereTheRulesAllow) {
    const auto& c = GetParam();
    Table t(c.variant);
    t.ParkAll();
    t.rules.SetPawnProgress(0, 1, c.from);
    const RollResult roll = t.rules.Roll(0, c.roll);
    ASSERT_TRUE(roll.error.empty()) << roll.error;
    if (!c.movable) {
        EXPECT_TRUE(roll.movablePawns.empty());
        // Without a movable pawn the roll itself closes the turn: the phase goes straight to
        // waiting for NextTurn, and no Move is due.
        EXPECT_EQ(t.rules.GetPhase(), Phase::AwaitAdvance);
        return;
    }
    ASSERT_EQ(roll.movablePawns, std::vector<int>{1});
    const MoveResult move = t.rules.Move(0, 1);
    ASSERT_TRUE(move.error.empty()) << move.error;
    EXPECT_EQ(move.toProgress, c.to);
    EXPECT_EQ(t.rules.Player(0).pawns[1].progress, c.to);
}

// The goal must be hit exactly: 50 + 6 and 52 + 4 give 56 and are allowed, while 52 + 5 and 55 + 2
// give 57 and are refused. Leaving the yard uses up the whole six, so the pawn lands on 0 and not
// on 5 or 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, LudoMoveTest,
    ::testing::Values(MoveCase{"ClassicSixLeavesYard", LudoVariant::Classic, -1, 6, true, 0},
                      MoveCase{"ClassicFiveStaysInYard", LudoVariant::Classic, -1, 5, false, 0},
                      MoveCase{"RingStep", LudoVariant::Speed, 3, 4, true, 7},
                      MoveCase{"IntoLane", LudoVariant::Speed, 48, 5, true, 53},
                      MoveCase{"ExactGoal", LudoVariant::Speed, 50, 6, true, 56},
                      MoveCase{"ExactGoalFromLane", LudoVariant::Classic, 52, 4, true, 56},
                      MoveCase{"OvershootRefused", LudoVariant::Speed, 52, 5, false, 0},
                      MoveCase{"OvershootRefusedAtLaneEnd", LudoVariant::Classic, 55, 2, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LudoRulesTest, SpeedPawnsStartOnTheStartCellAndAllAreMovable) {
    Table t(LudoVariant::Speed);
    // No pawn is placed or parked here, so the four ids in the list show that speed pawns need no
    // six to get going.
    const RollResult roll = t.rules.Roll(0, 3);
    EXPECT_EQ(roll.movablePawns, (std::vector<int>{0, 1, 2, 3}));
}

TEST(LudoRulesTest, ClassicWithAllPawnsInYardAndNoSixHasNoMove) {
    Table t(LudoVariant::Classic);
    EXPECT_TRUE(t.rules.Roll(0, 4).movablePawns.empty());
    // NextTurn is accepted without a Move because the roll left nothing to move, and the turn
    // passes to the other seat.
    t.rules.NextTurn();
    EXPECT_EQ(t.rules.ActiveSeat(), 1);
}

TEST(LudoRulesTest, CaptureSendsVictimBackAndCostsItsScore) {
    // Blue (seat 0) at progress 10 = cell 11; green (seat 1) progress 36 = cell 11.
    for (auto variant : {LudoVariant::Speed, LudoVariant::Classic}) {
        Table t(variant);
        t.ParkAll();
        t.rules.SetPawnProgress(0, 0, 6);
        t.rules.SetPawnProgress(1, 2, 36);
        // Taken after the pawns are placed, since placing a pawn also changes its owner's score.
        // The later difference then holds the capture alone.
        const int greenBefore = t.rules.Player(1).score;
        ASSERT_TRUE(t.rules.Roll(0, 4).error.empty());
        const MoveResult move = t.rules.Move(0, 0);
        ASSERT_EQ(move.captured.size(), 1u);
        EXPECT_EQ(move.captured[0].seat, 1);
        EXPECT_EQ(move.captured[0].pawnId, 2);
        // The victim returns to where its variant starts pawns: the yard in classic, the start
        // cell in speed.
        const int expectedHome = variant == LudoVariant::Classic ? -1 : 0;
        EXPECT_EQ(t.rules.Player(1).pawns[2].progress, expectedHome);
        EXPECT_EQ(t.rules.Player(1).turnScore, t.rules.Player(1).score - greenBefore);
        if (variant == LudoVariant::Speed) {
            // Going from 36 back to 0 at one point per tile costs 36 points, booked as a negative
            // turn score for green although it is blue's turn.
            EXPECT_EQ(t.rules.Player(1).turnScore, -36);
        }
        t.rules.NextTurn();
        EXPECT_EQ(t.rules.ActiveSeat(), 0) << "a capture earns another turn";
    }
}

TEST(LudoRulesTest, CaptureTakesEveryOpponentPawnOnTheCellButNotOwnPawns) {
    Table t(LudoVariant::Speed);
    t.ParkAll();
    t.rules.SetPawnProgress(0, 0, 6);
    // Blue's pawn 0 moves 6 + 4 = 10 and joins its own pawn there. The two green pawns on that
    // cell are both taken, so sharing a cell gives them no protection.
    t.rules.SetPawnProgress(0, 1, 10);  // own pawn on the target cell 11
    t.rules.SetPawnProgress(1, 0, 36);  // green on cell 11
    t.rules.SetPawnProgress(1, 1, 36);
    t.rules.Roll(0, 4);
    const MoveResult move = t.rules.Move(0, 0);
    EXPECT_EQ(move.captured.size(), 2u);
    EXPECT_EQ(t.rules.Player(0).pawns[1].progress, 10);
}

TEST(LudoRulesTest, NoCaptureOnSafeCellOrInLane) {
    struct Case {
        int blueFrom, roll, greenProgress;
    };
    // cell 9 is safe (blue progress 8, green progress 34); blue's lane is its own.
    for (const Case c : {Case{5, 3, 34}, Case{49, 3, 50}}) {
        Table t(LudoVariant::Speed);
        t.ParkAll();
        t.rules.SetPawnProgress(0, 0, c.blueFrom);
        t.rules.SetPawnProgress(1, 0, c.greenProgress);
        t.rules.Roll(0, c.roll);
        const MoveResult move = t.rules.Move(0, 0);
        EXPECT_TRUE(move.captured.empty());
        EXPECT_EQ(t.rules.Player(1).pawns[0].progress, c.greenProgress);
    }
}

TEST(LudoRulesTest, SpeedScoresPointsPerTileAndMultipliesAtGoal) {
    auto config = Config(LudoVariant::Speed, 2);
    // Two points per tile instead of the default, so a roll of 5 is worth 10 and tiles and points
    // can't be mixed up in the checks below.
    config.pointsForTile = 2;
    LudoRules rules(config, Names(2));
    rules.NextTurn();
    rules.Roll(0, 5);
    rules.Move(0, 3);
    EXPECT_EQ(rules.Player(0).score, 10);
    EXPECT_EQ(rules.Player(0).turnScore, 10);
    EXPECT_EQ(rules.Player(0).pawns[3].score, 10);
    // Placing the pawn on 51 also sets its score to 51 * 2 = 102, the amount subtracted from the
    // turn score at the end.
    rules.SetPawnProgress(0, 3, 51);
    rules.NextTurn();  // green
    // Green plays a plain 1, neither a six nor a capture, so that the next NextTurn hands the
    // table back to blue.
    rules.Roll(1, 1);
    rules.Move(1, 0);
    rules.NextTurn();  // blue
    rules.Roll(0, 5);
    const MoveResult move = rules.Move(0, 3);
    EXPECT_TRUE(move.reachedGoal);
    // The 5 takes the pawn from 51 to 56. Its whole score is doubled at the goal, 56 * 2 * 2 =
    // 224, not just the last five tiles, so the turn brings 224 - 102 = 122.
    EXPECT_EQ(rules.Player(0).pawns[3].score, 56 * 2 * 2);
    EXPECT_EQ(rules.Player(0).scoreMultiplier, 2);
    EXPECT_EQ(rules.Player(0).turnScore, 56 * 4 - 51 * 2);
}

TEST(LudoRulesTest, TurnOrderFollowsSeatsAndSkipsLeftPlayers) {
    Table t(LudoVariant::Speed, 4);
    std::vector<int> order{t.rules.ActiveSeat()};
    for (int i = 0; i < 4; ++i) {
        t.rules.Roll(t.rules.ActiveSeat(), 2);
        t.rules.Move(t.rules.ActiveSeat(), 0);
        t.rules.NextTurn();
        order.push_back(t.rules.ActiveSeat());
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0}));
    // The Table constructor opened turn 1 and the loop added four more.
    EXPECT_EQ(t.rules.TurnId(), 5);
    // Seat 1 leaves while seat 0 is to play. Three players remain, so the match goes on and the
    // turn passes from 0 to 2.
    t.rules.Leave(1, EndCause::OpponentLeft);
    t.rules.Roll(0, 2);
    t.rules.Move(0, 0);
    t.rules.NextTurn();
    EXPECT_EQ(t.rules.ActiveSeat(), 2);
    EXPECT_FALSE(t.rules.IsOver());
}

TEST(LudoRulesTest, SixRollsAgainButTheThirdSixInARowForfeits) {
    Table t(LudoVariant::Speed);
    for (int i = 0; i < 2; ++i) {
        const RollResult roll = t.rules.Roll(0, 6);
        EXPECT_FALSE(roll.threeSixes);
        t.rules.Move(0, 0);
        t.rules.NextTurn();
        EXPECT_EQ(t.rules.ActiveSeat(), 0);
    }
    const RollResult third = t.rules.Roll(0, 6);
    EXPECT_TRUE(third.threeSixes);
    EXPECT_TRUE(third.movablePawns.empty());
    // Two sixes brought the pawn from 0 to 12. The third offers no pawn to move and adds no
    // progress, and NextTurn then passes the table on.
    EXPECT_EQ(t.rules.Player(0).pawns[0].progress, 12);
    t.rules.NextTurn();
    EXPECT_EQ(t.rules.ActiveSeat(), 1);
}

// The calls run on one table on purpose: a refused action must leave the turn as it was, or the
// valid roll and move further down would fail. The six makes the yard pawns movable, so Move(0, 7)
// is refused for its pawn id and Move(1, 0) for its seat.
TEST(LudoRulesTest, ActionsOutOfTurnOrOfUnmovablePawnsAreRefused) {
    Table t(LudoVariant::Classic);
    EXPECT_FALSE(t.rules.Roll(1, 6).error.empty());
    EXPECT_FALSE(t.rules.Roll(0, 0).error.empty());
    EXPECT_FALSE(t.rules.Roll(0, 7).error.empty());
    EXPECT_FALSE(t.rules.Move(0, 0).error.empty()) << "move before roll";
    ASSERT_TRUE(t.rules.Roll(0, 6).error.empty());
    EXPECT_FALSE(t.rules.Roll(0, 6).error.empty()) << "second roll before moving";
    EXPECT_FALSE(t.rules.Move(0, 7).error.empty());
    EXPECT_FALSE(t.rules.Move(1, 0).error.empty());
    EXPECT_TRUE(t.rules.Move(0, 2).error.empty());
    EXPECT_FALSE(t.rules.Move(0, 2).error.empty()) << "a move is made once";
    EXPECT_FALSE(t.rules.SkipTurn(1).error.empty());
}

TEST(LudoRulesTest, SkippedTurnsCostLivesAndTheLastOneDisqualifies) {
    Table t(LudoVariant::Speed);
    for (int skip = 1; skip <= 2; ++skip) {
        const SkipResult r = t.rules.SkipTurn(0);
        EXPECT_FALSE(r.disqualified);
        EXPECT_TRUE(t.rules.Player(0).turnSkipped);
        EXPECT_EQ(t.rules.Player(0).remainingSkips, 3 - skip);
        EXPECT_EQ(t.rules.Player(0).turnsSkipped, skip);
        t.rules.NextTurn();
        // Bob's roll of 1 earns no extra turn, so seat 0 is up again and can skip once more.
        t.rules.Roll(1, 1);
        t.rules.Move(1, 0);
        t.rules.NextTurn();
        EXPECT_FALSE(t.rules.Player(0).turnSkipped) << "the mark lasts one turn";
    }
    // The two skips before left 3 - 2 = 1 life, and this one uses it up. With two players a
    // disqualification also ends the match, and the one who is left ranks first.
    const SkipResult last = t.rules.SkipTurn(0);
    EXPECT_TRUE(last.disqualified);
    EXPECT_TRUE(t.rules.Player(0).left);
    EXPECT_FALSE(t.rules.Player(0).message.empty());
    ASSERT_TRUE(t.rules.IsOver());
    EXPECT_EQ(CauseName(t.rules.Cause()), "OPPONENT_MISSED_3_TURNS");
    EXPECT_EQ(t.rules.Player(1).rank, 1);
    EXPECT_TRUE(t.rules.Player(1).winner);
    EXPECT_EQ(t.rules.Player(0).rank, 2);
    EXPECT_FALSE(t.rules.Player(0).winner);
}

TEST(LudoRulesTest, DisqualifiedPlayerAtFourIsSkippedAndTheMatchGoesOn) {
    auto config = Config(LudoVariant::Speed, 4);
    // With one life the first skip disqualifies. Three players are still in, so the match
    // continues and the order wraps from seat 3 to seat 1.
    config.totalLives = 1;
    LudoRules rules(config, Names(4));
    rules.NextTurn();
    EXPECT_TRUE(rules.SkipTurn(0).disqualified);
    EXPECT_FALSE(rules.IsOver());
    rules.NextTurn();
    EXPECT_EQ(rules.ActiveSeat(), 1);
    for (int seat : {1, 2, 3}) {
        EXPECT_EQ(rules.ActiveSeat(), seat);
        rules.Roll(seat, 1);
        rules.Move(seat, 0);
        rules.NextTurn();
    }
    EXPECT_EQ(rules.ActiveSeat(), 1);
}

TEST(LudoRulesTest, LeavingEndsATwoPlayerMatchAndTheLeaverLoses) {
    Table t(LudoVariant::Classic);
    t.rules.Leave(0, EndCause::OpponentLeft);
    ASSERT_TRUE(t.rules.IsOver());
    EXPECT_EQ(CauseName(t.rules.Cause()), "OPPONENT_LEFT");
    EXPECT_TRUE(t.rules.Player(1).winner);
    EXPECT_EQ(t.rules.Player(0).rank, 2);
    EXPECT_FALSE(t.rules.Roll(1, 6).error.empty()) << "no play after the end";
}

TEST(LudoRulesTest, SpeedTimeOverRanksByScore) {
    Table t(LudoVariant::Speed, 4);
    // Placing pawns sets the scores: seats 2, 1, 3 and 0 stand at 30, 20, 10 and 0, which gives
    // ranks 1 to 4. Speed at four has two winners, so rank 2 wins as well.
    t.rules.SetPawnProgress(2, 0, 30);
    t.rules.SetPawnProgress(3, 0, 10);
    t.rules.SetPawnProgress(1, 0, 20);
    t.rules.TimeOver();
    ASSERT_TRUE(t.rules.IsOver());
    EXPECT_EQ(CauseName(t.rules.Cause()), "GAME_TIME_OVER");
    EXPECT_EQ(t.rules.Player(2).rank, 1);
    EXPECT_EQ(t.rules.Player(1).rank, 2);
    EXPECT_EQ(t.rules.Player(3).rank, 3);
    EXPECT_EQ(t.rules.Player(0).rank, 4);
    EXPECT_TRUE(t.rules.Player(2).winner);
    EXPECT_TRUE(t.rules.Player(1).winner);
    EXPECT_FALSE(t.rules.Player(3).winner);
}

TEST(LudoRulesTest, SpeedEndsWhenAPlayerBringsAllPawnsHome) {
    Table t(LudoVariant::Speed);
    t.ParkAll();
    // Blue's last pawn needs exactly 3 to go from 53 to 56. The end must come from the move
    // itself, without a call to TimeOver.
    t.rules.SetPawnProgress(0, 0, 53);
    for (int id = 0; id < 4; ++id) t.rules.SetPawnProgress(1, id, 40);  // green has the higher score so far
    t.rules.Roll(0, 3);
    t.rules.Move(0, 0);
    ASSERT_TRUE(t.rules.IsOver());
    EXPECT_EQ(CauseName(t.rules.Cause()), "FULL_SCORE");
}

TEST(LudoRulesTest, ClassicTwoPlayerEndsWhenTheRequiredPawnsAreHome) {
    Table t(LudoVariant::Classic);
    // Read from the config so the test follows the setting. All but one of the required pawns are
    // placed at the goal, and the last goes from 54 to 56 by a real move, since the move is what
    // finishes the player.
    const int required = t.rules.Config().pawnsRequiredToWin;
    for (int id = 0; id < required - 1; ++id) t.rules.SetPawnProgress(0, id, 56);
    t.rules.SetPawnProgress(0, required - 1, 54);
    t.rules.SetPawnProgress(1, 0, 40);
    t.rules.Roll(0, 2);
    const MoveResult move = t.rules.Move(0, required - 1);
    EXPECT_TRUE(move.playerFinished);
    ASSERT_TRUE(t.rules.IsOver());
    EXPECT_EQ(CauseName(t.rules.Cause()), "FULL_SCORE");
    EXPECT_EQ(t.rules.Player(0).rank, 1);
    EXPECT_TRUE(t.rules.Player(0).winner);
    EXPECT_EQ(t.rules.Player(0).pawnsHome, required);
}

TEST(LudoRulesTest, ClassicFourPlayerFirstFinisherLeavesTheTurnOrderUntilTheSecond) {
    Table t(LudoVariant::Classic, 4);
    for (int seat = 0; seat < 4; ++seat)
        for (int id = 0; id < 3; ++id) t.rules.SetPawnProgress(seat, id, 56);
    // Every player has one pawn left, four tiles from the goal. A 4 finishes the match for seats 0
    // and 3, while seats 1 and 2 roll a 1 and stop at 53.
    for (int seat = 0; seat < 4; ++seat) t.rules.SetPawnProgress(seat, 3, 52);
    t.rules.Roll(0, 4);
    EXPECT_TRUE(t.rules.Move(0, 3).playerFinished);
    EXPECT_FALSE(t.rules.IsOver());
    t.rules.NextTurn();
    EXPECT_EQ(t.rules.ActiveSeat(), 1) << "a finished player gets no extra turn";
    t.rules.Roll(1, 1);
    t.rules.Move(1, 3);
    t.rules.NextTurn();
    t.rules.Roll(2, 1);
    t.rules.Move(2, 3);
    t.rules.NextTurn();
    t.rules.Roll(3, 4);
    t.rules.Move(3, 3);
    ASSERT_TRUE(t.rules.IsOver());
    EXPECT_EQ(t.rules.Player(0).rank, 1);
    EXPECT_EQ(t.rules.Player(3).rank, 2);
    EXPECT_TRUE(t.rules.Player(3).winner);
    EXPECT_FALSE(t.rules.Player(1).winner);
    // Ranks 3 and 4 add up to 7, so the check leaves open which of the two unfinished players
    // comes third.
    EXPECT_EQ(t.rules.Player(1).rank + t.rules.Player(2).rank, 7);
}

}  // namespace
}  // namespace Korvell::DevServer::Ludo
