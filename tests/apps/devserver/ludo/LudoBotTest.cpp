/*
 * Checks which pawn the bot picks after a roll. Positions are set directly on the rules, the bot's
 * seat rolls a fixed number, and ChoosePawn is then asked for a pawn id.
 */
#include "devserver/ludo/LudoBot.h"

#include <gtest/gtest.h>

namespace Korvell::DevServer::Ludo {
namespace {

LudoRules TwoPlayers(LudoVariant variant) {
    auto config =
        LudoRulesConfig::For(variant == LudoVariant::Speed ? "speed_regular" : "classic_regular", 2);
    LudoRules rules(*config, {"bot", "ann"});
    rules.NextTurn();
    // Both seats start parked at progress 56, the goal, so only pawns a case places afterwards can
    // move.
    for (int seat = 0; seat < 2; ++seat)
        for (int id = 0; id < 4; ++id) rules.SetPawnProgress(seat, id, 56);
    return rules;
}

TEST(LudoBotTest, PrefersCaptureThenGoalThenYardExitThenFurthest) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> own;  // pawn id, progress
        int roll;
        int expected;
    };
    // Green pawn at progress 36 stands on cell 11 = blue progress 10.
    const Case cases[] = {
        {"capture", {{0, 40}, {1, 6}, {2, 52}}, 4, 1},
        {"goal", {{0, 40}, {2, 52}}, 4, 2},
        {"furthest", {{0, 20}, {1, 30}}, 2, 1},
    };
    for (const auto& c : cases) {
        // Fresh rules per case, because Roll changes the turn state. In the capture case a 4 takes
        // pawn 1 from 6 to 10, onto green, which beats pawn 2 going from 52 to 56.
        LudoRules rules = TwoPlayers(LudoVariant::Speed);
        rules.SetPawnProgress(1, 0, 36);
        for (auto [id, progress] : c.own) rules.SetPawnProgress(0, id, progress);
        ASSERT_TRUE(rules.Roll(0, c.roll).error.empty());
        EXPECT_EQ(LudoBot::ChoosePawn(rules, 0), c.expected) << c.name;
    }
    LudoRules classic = TwoPlayers(LudoVariant::Classic);
    classic.SetPawnProgress(0, 0, 20);
    classic.SetPawnProgress(0, 3, -1);
    classic.Roll(0, 6);
    EXPECT_EQ(LudoBot::ChoosePawn(classic, 0), 3) << "a six takes a pawn out of the yard";
}

TEST(LudoBotTest, NothingToChooseWithoutMovablePawns) {
    LudoRules rules = TwoPlayers(LudoVariant::Speed);
    // With both seats parked a 3 moves nothing, so the answer is -1 instead of a pawn id.
    rules.Roll(0, 3);
    EXPECT_EQ(LudoBot::ChoosePawn(rules, 0), -1);
}

}  // namespace
}  // namespace Korvell::DevServer::Ludo
