// The practice bot plays the tutorial unattended, in process, through the screen, the
// board and the tutorial's buttons, until the host has the practice-completion record.
#include "games/ludo/practice/LudoPracticeBot.h"

#include <gtest/gtest.h>

#include <string>

#include "games/ludo/practice/PracticeTableFixture.h"

namespace Korvell::Games::Ludo {
namespace {

class LudoPracticeBotTest : public Testing::PracticeTableFixture {};

TEST_F(LudoPracticeBotTest, PlaysTheTutorialToThePracticeCompletionRecord) {
    BuildTable(/*bot=*/true);
    ASSERT_NE(practice->gameObject().GetComponent<LudoPracticeBot>(), nullptr);
    launcher->PrepareDataAndStart(PracticeRecord("Bot Player"));
    bool sawChoice = false;
    for (int frame = 0; frame < 3000 && host.empty(); ++frame) {  // at most 60 s of frames
        Tick(0.02f);
        sawChoice = sawChoice || practice->FTUEs[6]->activeSelf();
    }
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(
        host[0],
        R"({"type":"practiceCompleted","data":{"appId":"1001","isPracticeCompleted":true,"poolId":"p1",)"
        R"("game_name":"ludo","game_type":""}})");
    EXPECT_TRUE(sawChoice);  // it went through the pawn-choice popup
    EXPECT_EQ(practice->turnId(), 3);
    EXPECT_EQ(Cell(PawnType::blue, 0), 10);
    EXPECT_EQ(Cell(PawnType::green, 0), 27);
}

TEST_F(LudoPracticeBotTest, DoesNothingWithoutAPracticeTable) {
    BuildTable(/*bot=*/true);
    Seconds(3.0f);
    EXPECT_TRUE(host.empty());
    EXPECT_EQ(practice->turnId(), 0);
    EXPECT_TRUE(practice->FTUEs.empty());
    EXPECT_TRUE(board->MovablePawns().empty());
}

}  // namespace
}  // namespace Korvell::Games::Ludo
