/*
 * Tests the pool rules on hand-written shots. A Shot is the short form of what happened; ReportOf
 * expands it into the report a device would send, and ApplyShot judges it. The table-driven part
 * replays legal set-up shots, then one shot under test, and compares the verdict, the next player
 * and the result. The single tests below follow state across several shots, such as groups, rack
 * order, short racks, skips and turn ids. Since a player who pockets legally stays at the table,
 * the order of the set-up shots decides whose shot comes next.
 */
#include "devserver/pool/PoolRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Korvell::DevServer::Pool {
namespace {

// A shot as a case writes it: the first ball hit, the balls it put down (id, pocket)
// in order, a scratch, and whether anything reached a rail after the contact.
struct Shot {
    // Empty means the cue ball touched nothing. The cases fill these fields by position, so a new
    // field belongs at the end.
    std::optional<int> first;
    std::vector<std::pair<int, int>> down;
    bool scratch = false;
    bool rail = true;
    bool cueOffTable = false;  // the cue ball came to rest over a rail, not in a pocket
    std::vector<int> offTable = {};  // object balls that did the same
};

// Lists the full rack each time, 1 to 9 or 1 to 15, and marks only this shot's balls as down.
// Balls from earlier shots appear as still on the table, so the rules must remember them on their
// own.
ShotReport ReportOf(const Shot& shot, PoolVariant variant) {
    ShotReport report;
    const int last = variant == PoolVariant::NineBall ? 9 : 15;
    for (int id = 1; id <= last; ++id) {
        Wire::Ball ball;
        ball.id = id;
        for (std::size_t i = 0; i < shot.down.size(); ++i)
            if (shot.down[i].first == id) {
                ball.isPocketed = true;
                ball.pocketId = shot.down[i].second;
                // The place in the list is the order of pocketing, which decides groups and rack
                // numbers.
                ball.pocketedSeq = static_cast<int>(i);
            }
        // Only the position shows that the ball has left the table; isPocketed stays false, and
        // the rules have to work it out.
        if (std::find(shot.offTable.begin(), shot.offTable.end(), id) != shot.offTable.end())
            ball.pos = Wire::JsonVector3(3.0f, -0.1145f, -6.5f);
        report.balls.push_back(ball);
    }
    if (shot.cueOffTable)
        report.cueBall.pos = Wire::JsonVector3(-17.0f, -0.116f, -41.0f);
    report.cueBall.type = "cue";
    report.cueBall.isPocketed = shot.scratch;
    // Rail contact is reported on the cue ball alone; with 0 here, a shot that pockets nothing
    // counts as having reached no rail.
    report.cueBall.hitRailCount = shot.rail ? 1 : 0;
    report.firstHitBallId = shot.first;
    report.ball9SpawnPos = Wire::JsonVector3(0.5f, 0.0f, 0.25f);
    return report;
}

// Ann breaks (seat 0) and pockets nothing: Bob to play on an open table.
const Shot kDryBreak{1, {}, false, true};
// Bob takes the solids with the 1, then sinks 2..7 over two more shots: on the eight.
const std::vector<Shot> kBobClearsSolids = {kDryBreak, {1, {{1, 1}}}, {2, {{2, 2}, {3, 3}, {4, 4}}}, {5, {{5, 1}, {6, 2}, {7, 3}}}};

// After a dry break bob is to play, so in most cases the shot is his, a foul gives activeAfter 0
// and a kept turn gives 1. Cases without set-up shots are ann's break.
struct Case {
    std::string name;
    PoolVariant variant;
    std::vector<Shot> before;
    // Pocket called before the shot. The rules accept a call only from a player who is on the
    // eight, so it goes with the set-up that clears the solids.
    std::optional<int> call;
    Shot shot;
    bool foul, keepsTurn;
    int activeAfter;  // seat to play next (ignored when the match is over)
    EndCause cause;
    // Seat of the winner, or -1 while the match is still open.
    int winner;
};

// Lets the test framework print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class PoolRulesCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(PoolRulesCaseTest, DecidesTheShot) {
    const Case& c = GetParam();
    PoolRules rules(c.variant, {"ann", "bob"});
    // A foul in the set-up would change whose turn it is and give the case another meaning, so it
    // stops here.
    for (const Shot& shot : c.before) ASSERT_FALSE(rules.ApplyShot(ReportOf(shot, c.variant)).foul) << "set-up shot fouled";
    if (c.call) {
        ASSERT_TRUE(rules.CallPocket(*c.call));
    }
    const ShotOutcome outcome = rules.ApplyShot(ReportOf(c.shot, c.variant));
    EXPECT_EQ(outcome.foul, c.foul) << outcome.reason;
    EXPECT_EQ(outcome.keepsTurn, c.keepsTurn) << outcome.reason;
    EXPECT_EQ(rules.Cause(), c.cause) << outcome.reason;
    EXPECT_EQ(rules.Winner(), c.winner);
    if (!rules.Over()) {
        EXPECT_EQ(rules.Active(), c.activeAfter);
        // Holds in both directions: a fair shot must also clear ball in hand left from before.
        EXPECT_EQ(rules.CueBallInHand(), c.foul) << "ball in hand goes with a foul";
        EXPECT_FALSE(rules.BreakingTurn());
        EXPECT_FALSE(rules.CalledPocket()) << "a call lasts one turn";
    }
}

const PoolVariant E = PoolVariant::EightBall;
const PoolVariant N = PoolVariant::NineBall;

// Neighbouring cases often differ in one detail: with pocket 4 called, the eight in 4 wins, in 5
// it loses, and in 4 with a scratch it loses as well. In object_ball_off_the_table_is_down nothing
// reached a rail, yet the shot is fair and keeps the turn because ball 3 counts as pocketed.
INSTANTIATE_TEST_SUITE_P(
    Shots, PoolRulesCaseTest,
    ::testing::Values(
        Case{"break_pockets_keeps_turn_table_open", E, {}, {}, {1, {{3, 1}, {12, 2}}}, false, true, 0, EndCause::None, -1},
        Case{"dry_break_passes", E, {}, {}, kDryBreak, false, false, 1, EndCause::None, -1},
        Case{"scratch_on_break_is_foul", E, {}, {}, {1, {}, true}, true, false, 1, EndCause::None, -1},
        Case{"eight_on_break_loses", E, {}, {}, {1, {{8, 2}}}, false, false, 0, EndCause::Ball8Pocketed, 1},
        Case{"no_ball_hit_is_foul", E, {kDryBreak}, {}, {{}, {}}, true, false, 0, EndCause::None, -1},
        Case{"no_rail_after_contact_is_foul", E, {kDryBreak}, {}, {4, {}, false, false}, true, false, 0, EndCause::None, -1},
        Case{"open_table_eight_first_is_foul", E, {kDryBreak}, {}, {8, {{3, 1}}}, true, false, 0, EndCause::None, -1},
        Case{"wrong_group_first_is_foul", E, {kDryBreak, {1, {{1, 1}}}}, {}, {9, {{2, 1}}}, true, false, 0, EndCause::None, -1},
        Case{"own_ball_down_keeps_turn", E, {kDryBreak, {1, {{1, 1}}}}, {}, {2, {{2, 1}}}, false, true, 1, EndCause::None, -1},
        Case{"only_opponents_ball_down_passes", E, {kDryBreak, {1, {{1, 1}}}}, {}, {2, {{10, 1}}}, false, false, 0, EndCause::None, -1},
        Case{"eight_in_called_pocket_wins", E, kBobClearsSolids, 4, {8, {{8, 4}}}, false, false, 0, EndCause::FullScore, 1},
        Case{"eight_in_other_pocket_loses", E, kBobClearsSolids, 4, {8, {{8, 5}}}, false, false, 0, EndCause::Ball8Pocketed, 0},
        Case{"eight_with_scratch_loses", E, kBobClearsSolids, 4, {8, {{8, 4}}, true}, true, false, 0, EndCause::Ball8Pocketed, 0},
        Case{"on_eight_hitting_stripe_first_is_foul", E, kBobClearsSolids, 4, {9, {}}, true, false, 0, EndCause::None, -1},
        Case{"cue_ball_off_the_table_is_a_scratch", E, {kDryBreak}, {}, {4, {{4, 1}}, false, true, true}, true, false, 0, EndCause::None, -1},
        Case{"object_ball_off_the_table_is_down", E, {kDryBreak, {1, {{1, 1}}}}, {}, {2, {}, false, false, false, {3}}, false, true, 1, EndCause::None, -1},
        Case{"nine_lowest_first_keeps_turn", N, {kDryBreak}, {}, {1, {{4, 1}}}, false, true, 1, EndCause::None, -1},
        Case{"nine_other_ball_first_is_foul", N, {kDryBreak}, {}, {2, {{4, 1}}}, true, false, 0, EndCause::None, -1},
        Case{"nine_legal_combination_wins", N, {kDryBreak}, {}, {1, {{9, 3}}}, false, false, 0, EndCause::FullScore, 1},
        Case{"nine_on_break_wins", N, {}, {}, {1, {{9, 3}}}, false, false, 0, EndCause::FullScore, 0},
        Case{"nine_on_foul_is_respotted", N, {kDryBreak}, {}, {3, {{9, 3}}}, true, false, 0, EndCause::None, -1},
        Case{"nine_with_scratch_is_respotted", N, {kDryBreak}, {}, {1, {{9, 3}}, true}, true, false, 0, EndCause::None, -1}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(PoolRulesTest, FirstLegalPotDecidesTheGroupsAndTheBreakDoesNot) {
    PoolRules rules(PoolVariant::EightBall, {"ann", "bob"});
    rules.ApplyShot(ReportOf({1, {{2, 1}}}, PoolVariant::EightBall));
    EXPECT_EQ(rules.GroupOf(0), Group::Open) << "a ball on the break leaves the table open";
    // Ann is still at the table because the break pocketed the 2. Both a stripe and a solid go
    // down here, the 11 first, so ann gets the stripes.
    rules.ApplyShot(ReportOf({11, {{11, 1}, {3, 2}}}, PoolVariant::EightBall));
    EXPECT_EQ(rules.GroupOf(0), Group::Stripe) << "the first ball down decides";
    EXPECT_EQ(rules.GroupOf(1), Group::Solid);
    const auto scores = rules.Scores();
    EXPECT_EQ(scores[0].assignedBall, "stripe");
    EXPECT_EQ(scores[1].assignedBall, "solid");
    // The 2 is a solid but stays with ann, who made it on the break. The 3 fell in the deciding
    // shot and goes to the owner of its group.
    ASSERT_EQ(scores[0].pocketedBalls.size(), 2u) << "the break's 2 and the 11 are ann's";
    ASSERT_EQ(scores[1].pocketedBalls.size(), 1u) << "the 3 belongs to the solids";
    EXPECT_EQ(scores[1].pocketedBalls[0].id, 3);
}

TEST(PoolRulesTest, RackSlotsFollowTheOrderBallsLeftTheTable) {
    PoolRules rules(PoolVariant::EightBall, {"ann", "bob"});
    rules.ApplyShot(ReportOf({1, {{5, 1}, {12, 2}}}, PoolVariant::EightBall));
    rules.ApplyShot(ReportOf({6, {{6, 3}}}, PoolVariant::EightBall));
    ASSERT_EQ(rules.Rack().size(), 3u);
    EXPECT_EQ(rules.Rack()[0].id, 5);
    EXPECT_EQ(rules.Rack()[1].id, 12);
    EXPECT_EQ(rules.Rack()[2].id, 6);
    // Numbers run on across shots and start at 1: the 5 and 12 from the break take 1 and 2, the 6
    // takes 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rules.Rack()[static_cast<std::size_t>(i)].rackSeqNo, i + 1);
    // A report that still names a ball down in an earlier shot does not pocket it twice.
    rules.ApplyShot(ReportOf({7, {{5, 1}, {7, 1}}}, PoolVariant::EightBall));
    // The report names two balls, but the 5 has been in the rack since the break, so the rack
    // grows from 3 to 4.
    EXPECT_EQ(rules.Rack().size(), 4u);
}

TEST(PoolRulesTest, OnlyAPlayerOnTheEightMayCallAndTheEightIsTheTarget) {
    PoolRules rules(PoolVariant::EightBall, {"ann", "bob"});
    // Refused at the start, when the table is open and nobody is on the eight.
    EXPECT_FALSE(rules.CallPocket(2));
    // Bob's three shots put down 1, then 2 to 4, then 5 to 7: seven solids. Each pots a ball
    // legally, so he is still at the table when the loop ends.
    for (const Shot& shot : kBobClearsSolids) rules.ApplyShot(ReportOf(shot, PoolVariant::EightBall));
    ASSERT_EQ(rules.Active(), 1);
    EXPECT_TRUE(rules.OnEight(1));
    EXPECT_FALSE(rules.OnEight(0));
    EXPECT_EQ(rules.LegalTargets(), std::vector<int>{8});
    EXPECT_TRUE(rules.Scores()[1].canPocket8Ball);
    EXPECT_TRUE(rules.CallPocket(2));
    EXPECT_EQ(rules.CalledPocket(), 2);
}

TEST(PoolRulesTest, AShortRackPutsAPlayerOnTheEightAfterThatManyOfTheGroupAndTheCalledEightWins) {
    // The third argument is how many balls a player must put down before the eight. With 2, one
    // solid is not enough for a call, and the second one is.
    PoolRules rules(PoolVariant::EightBall, {"ann", "bob"}, 2);
    rules.ApplyShot(ReportOf(kDryBreak, PoolVariant::EightBall));
    rules.ApplyShot(ReportOf({1, {{1, 1}}}, PoolVariant::EightBall));  // bob: solids, one down
    EXPECT_FALSE(rules.OnEight(1));
    EXPECT_FALSE(rules.CallPocket(3));
    rules.ApplyShot(ReportOf({2, {{2, 1}}}, PoolVariant::EightBall));
    ASSERT_EQ(rules.Active(), 1);
    EXPECT_TRUE(rules.OnEight(1)) << "five solids still on the table";
    EXPECT_EQ(rules.LegalTargets(), std::vector<int>{8});
    EXPECT_TRUE(rules.Scores()[1].canPocket8Ball);
    ASSERT_TRUE(rules.CallPocket(3));
    rules.ApplyShot(ReportOf({8, {{8, 3}}}, PoolVariant::EightBall));
    EXPECT_EQ(rules.Cause(), EndCause::FullScore);
    EXPECT_EQ(rules.Winner(), 1);
}

TEST(PoolRulesTest, ANineBallShortRackPutsTheNineNextOnceThatManyOtherBallsAreDown) {
    // Here the 2 counts balls other than the nine, whoever pockets them and whatever their
    // numbers: the 4 and the 1 are enough, though 2 and 3 are still on the table.
    PoolRules rules(PoolVariant::NineBall, {"ann", "bob"}, 2);
    rules.ApplyShot(ReportOf({1, {{4, 1}}}, PoolVariant::NineBall));  // ann: one down, keeps the table
    EXPECT_EQ(rules.LowestNumberedBall(), 1);
    rules.ApplyShot(ReportOf({1, {{1, 2}}}, PoolVariant::NineBall));
    EXPECT_EQ(rules.LowestNumberedBall(), 9) << "two down: the nine is next";
    EXPECT_EQ(rules.LegalTargets(), std::vector<int>{9});
    // A foul by ann, which brings bob to the table; the nine he pockets next makes seat 1 the
    // winner.
    EXPECT_TRUE(rules.ApplyShot(ReportOf({2, {}}, PoolVariant::NineBall)).foul) << "the 2 is no longer the ball on";
    rules.ApplyShot(ReportOf({9, {{9, 5}}}, PoolVariant::NineBall));
    EXPECT_EQ(rules.Cause(), EndCause::FullScore);
    EXPECT_EQ(rules.Winner(), 1);
}

TEST(PoolRulesTest, NineBallLowestBallFollowsTheTableAndARespottedNineStays) {
    PoolRules rules(PoolVariant::NineBall, {"ann", "bob"});
    EXPECT_EQ(rules.LowestNumberedBall(), 1);
    rules.ApplyShot(ReportOf({1, {{1, 1}, {2, 2}}}, PoolVariant::NineBall));
    EXPECT_EQ(rules.LowestNumberedBall(), 3);
    // The 3 is the lowest ball, so hitting the 5 first is a foul. The nine goes back on the table
    // instead of winning, and bob plays with ball in hand.
    rules.ApplyShot(ReportOf({5, {{9, 1}}}, PoolVariant::NineBall));  // a foul
    EXPECT_TRUE(rules.OnTable(9));
    EXPECT_FALSE(rules.Over());
    EXPECT_EQ(rules.LowestNumberedBall(), 3);
    EXPECT_EQ(rules.Active(), 1);
    EXPECT_TRUE(rules.CueBallInHand());
}

TEST(PoolRulesTest, ThreeSkipsLoseAndASkippedBreakStaysABreak) {
    PoolRules rules(PoolVariant::EightBall, {"ann", "bob"});
    EXPECT_TRUE(rules.SkipTurn().foul);
    // Skipping passes the turn but not the break, so bob has to play the break in the next shot.
    EXPECT_TRUE(rules.BreakingTurn()) << "the rack was never struck";
    EXPECT_EQ(rules.Active(), 1);
    rules.ApplyShot(ReportOf(kDryBreak, PoolVariant::EightBall));  // bob breaks
    rules.SkipTurn();
    // Ann has skipped twice by now, which leaves 3 - 2 = 1. Turns bob plays in between don't
    // restore her lives.
    EXPECT_EQ(rules.Scores()[0].remainingSkips, 1);
    EXPECT_TRUE(rules.Scores()[0].turnSkipped);
    // A fair shot without a pot on an open table, needed only to bring ann back for her third
    // skip.
    rules.ApplyShot(ReportOf({2, {}}, PoolVariant::EightBall));
    rules.SkipTurn();
    EXPECT_EQ(rules.Cause(), EndCause::OpponentMissed3Turns);
    EXPECT_EQ(rules.Winner(), 1);
}

TEST(PoolRulesTest, TurnIdMovesOnEveryDecisionAndNothingAfterTheEnd) {
    PoolRules rules(PoolVariant::EightBall, {"ann", "bob"});
    EXPECT_EQ(rules.TurnId(), 1);
    rules.ApplyShot(ReportOf({1, {{3, 1}}}, PoolVariant::EightBall));
    EXPECT_EQ(rules.TurnId(), 2) << "a player who keeps the table plays a new turn";
    rules.Forfeit(0, EndCause::OpponentLeft);
    EXPECT_EQ(rules.Winner(), 1);
    // After the forfeit a shot is ignored: neither the turn id nor the cause may change, so a late
    // report can't alter the result.
    rules.ApplyShot(ReportOf({1, {{4, 1}}}, PoolVariant::EightBall));
    EXPECT_EQ(rules.TurnId(), 2);
    EXPECT_EQ(rules.Cause(), EndCause::OpponentLeft);
}

}  // namespace
}  // namespace Korvell::DevServer::Pool
