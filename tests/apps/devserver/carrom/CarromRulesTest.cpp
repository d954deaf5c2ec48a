// The development server's Carrom rules as a state machine: settled layouts in, scores,
// turns, rounds and results out.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "devserver/carrom/CarromBot.h"
#include "devserver/carrom/CarromRules.h"

namespace Korvell::DevServer::Carrom {
namespace {

// The board as a device would report it after a strike that pocketed `ids`.
std::vector<Wire::Coin> After(const CarromRules& rules, std::set<int> ids) {
    // Starts from the rules' present coins, so pieces pocketed by earlier strikes stay pocketed
    // and `ids` adds to them. The rules are unchanged until the result is passed to ApplyStrike.
    std::vector<Wire::Coin> coins = rules.Coins();
    for (auto& coin : coins) {
        if (ids.count(coin.id)) {
            coin.isPocketed = true;
        }
    }
    return coins;
}

CarromRules Classic(bool bestOfThree = false) {
    return CarromRules({"asha", "ravi"}, false, bestOfThree);
}

// The expected scores include the one point asha gets from coin 8 before the strike under test.
struct StrikeCase {
    const char* name;
    std::set<int> pocketed;
    bool foul;
    int ashaScore;
    int raviScore;
    int nextSeat;
};

class CarromStrikeTest : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(CarromStrikeTest, OneClassicStrikeByWhite) {
    const StrikeCase& c = GetParam();
    CarromRules rules = Classic();
    // asha has one white coin already, so a foul has something to give back.
    rules.ApplyStrike(After(rules, {8}), false);
    // Pocketing her own coin 8 must leave asha on turn, or the strike under test would be ravi's.
    ASSERT_EQ(rules.ActiveSeat(), 0);
    const int turn = rules.TurnId();
    rules.ApplyStrike(After(rules, c.pocketed), c.foul);
    EXPECT_EQ(rules.Scores()[0].totalScore, c.ashaScore);
    EXPECT_EQ(rules.Scores()[1].totalScore, c.raviScore);
    EXPECT_EQ(rules.ActiveSeat(), c.nextSeat);
    EXPECT_EQ(rules.TurnId(), turn + 1) << "every strike is a new turn";
}

// Asha starts from 1. Her own coin makes 2; a foul alone takes her to 0; an own coin with a foul
// gives 1 + 1 - 1 = 1 and still passes the turn. Queen and own coin together give 1 + 3 + 1 = 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, CarromStrikeTest,
    ::testing::Values(StrikeCase{"own coin strikes again", {0}, false, 2, 0, 0},
                      StrikeCase{"nothing passes the turn", {}, false, 1, 0, 1},
                      StrikeCase{"opponent coin counts for them", {9}, false, 1, 1, 1},
                      StrikeCase{"foul gives a coin back", {}, true, 0, 0, 1},
                      StrikeCase{"own coin and foul", {1}, true, 1, 0, 1},
                      StrikeCase{"queen and own coin cover at once", {18, 2}, false, 5, 0, 0}),
    [](const auto& param) {
        // Test names in GoogleTest may hold letters, digits and underscores, so "own coin strikes
        // again" becomes "own_coin_strikes_again". Two cases must not end up with the same name.
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(CarromRulesTest, AQueenNotCoveredByTheNextStrikeGoesBackToTheCentre) {
    CarromRules rules = Classic();
    rules.ApplyStrike(After(rules, {18}), false);
    EXPECT_TRUE(rules.Scores()[0].queenPocketed);
    EXPECT_EQ(rules.ActiveSeat(), 0) << "the queen earns another strike to cover it";
    // The covering strike pockets nothing, so the queen returns to the board and takes her points
    // with her.
    rules.ApplyStrike(After(rules, {}), false);
    EXPECT_FALSE(rules.Coins()[CarromRules::kQueen].isPocketed);
    EXPECT_FALSE(rules.Scores()[0].queenPocketed);
    EXPECT_EQ(rules.Scores()[0].totalScore, 0);

    CarromRules covered = Classic();
    covered.ApplyStrike(After(covered, {18}), false);
    covered.ApplyStrike(After(covered, {3}), false);
    EXPECT_TRUE(covered.Scores()[0].queenCovered);
    // The queen's 3 and one for coin 3, the same values as in the strike table.
    EXPECT_EQ(covered.Scores()[0].totalScore, 4);
}

TEST(CarromRulesTest, AMissingPieceInTheReportCountsAsPocketed) {
    CarromRules rules = Classic();
    std::vector<Wire::Coin> report = rules.Coins();
    report.erase(report.begin());  // coin 0 is gone
    rules.ApplyStrike(report, false);
    EXPECT_TRUE(rules.Coins()[0].isPocketed);
    EXPECT_EQ(rules.Scores()[0].pocketedCoins.size(), 1u);
}

TEST(CarromRulesTest, AllOwnCoinsWinTheMatchOrTheRound) {
    CarromRules single = Classic();
    single.ApplyStrike(After(single, {0, 1, 2, 3, 4, 5, 6, 7, 8}), false);
    EXPECT_TRUE(single.MatchOver());
    EXPECT_EQ(single.Winner(), 0);
    EXPECT_STREQ(CauseText(single.Cause()), "FULL_SCORE");

    CarromRules bo3 = Classic(true);
    bo3.ApplyStrike(After(bo3, {0, 1, 2, 3, 4, 5, 6, 7, 8}), false);
    // The same nine coins that end a single match end just the round here; NewRound must be called
    // before play goes on.
    EXPECT_TRUE(bo3.RoundOver());
    EXPECT_FALSE(bo3.MatchOver());
    bo3.NewRound();
    EXPECT_EQ(bo3.RoundId(), 2);
    EXPECT_EQ(bo3.ActiveSeat(), 1) << "the rounds' first strikes alternate";
    EXPECT_FALSE(bo3.Coins()[0].isPocketed) << "a fresh board";
    EXPECT_EQ(bo3.Scores()[0].roundsWon, 1);
    // Ravi opens round 2, so his miss is needed to bring the turn back to asha. Her second
    // clearance makes two rounds of three and ends the match.
    bo3.ApplyStrike(After(bo3, {}), false);  // ravi misses
    bo3.ApplyStrike(After(bo3, {0, 1, 2, 3, 4, 5, 6, 7, 8}), false);
    EXPECT_TRUE(bo3.MatchOver());
    EXPECT_EQ(bo3.Scores()[0].roundsWon, 2);
}

TEST(CarromRulesTest, FreestyleScoresEveryColourUpToTheTarget) {
    // Unlike in classic play, seat 0 scores for a black coin too. The 70 points from one strike
    // end the match with most pieces still on the board.
    CarromRules rules({"asha", "ravi"}, true, false, CarromValues{10, 20, 50, 60});
    rules.ApplyStrike(After(rules, {9, 18}), false);  // a black and the queen
    EXPECT_EQ(rules.Scores()[0].totalScore, 70);
    EXPECT_TRUE(rules.MatchOver());
    EXPECT_EQ(rules.Winner(), 0);
}

TEST(CarromRulesTest, ThreeSkippedTurnsLoseTheMatch) {
    CarromRules rules = Classic();
    // Ravi's empty strikes hand the turn back to asha between her skips. Her third skip ends the
    // match, and the check then keeps a further strike from being applied.
    for (int i = 0; i < 3; ++i) {
        rules.SkipTurn();  // asha
        if (!rules.MatchOver())
            rules.ApplyStrike(After(rules, {}), false);  // ravi misses
    }
    EXPECT_TRUE(rules.MatchOver());
    EXPECT_STREQ(CauseText(rules.Cause()), "OPPONENT_MISSED_3_TURNS");
    EXPECT_EQ(rules.Winner(), 1);
}

TEST(CarromBotTest, AimsFromItsBaselineStraightAtOneOfItsCoins) {
    CarromRules rules = Classic();
    // Several rolls are tried because the roll influences the shot; the limits below must hold for
    // each of them.
    for (std::uint64_t roll : {0u, 5u, 17u}) {
        SCOPED_TRACE(roll);
        const auto shot = CarromBot::Aim(rules, 1, roll);
        EXPECT_FLOAT_EQ(shot.position.y, CarromBot::kBaselineY);
        EXPECT_LE(std::abs(shot.position.x), CarromBot::kBaselineHalfLength);
        EXPECT_LT(shot.force.y, 0.0f) << "from the Top side towards the pack";
        // The length of the force vector, so the power limits apply whatever the angle of the
        // shot.
        const float power = std::hypot(shot.force.x, shot.force.y);
        EXPECT_GE(power, 0.95f);
        EXPECT_LE(power, 1.85f);
    }
}

}  // namespace
}  // namespace Korvell::DevServer::Carrom
