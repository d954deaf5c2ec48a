// The practice tutorial on a real table scene: what the tutorial shows at each step,
// what the board does with the player's taps, what the game manager's table holds after
// the scripted capture, and the practice-completion record the host receives.
#include "games/ludo/practice/LudoPracticeGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/json/JsonRecord.h"
#include "common/launch/DataFromPlatform.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/Pawn.h"
#include "games/ludo/practice/LudoPracticeScript.h"
#include "games/ludo/practice/PracticeTableFixture.h"
#include "games/ludo/themes/ThemeManager.h"
#include "games/ludo/ui/screen/PlayerUI.h"

namespace Korvell::Games::Ludo {
namespace {

using BIP = BoardIndexProvider;

// Plays the practice tutorial on a full table scene and checks the popups, board, panels and host
// records after each step. Control runs in a fixed order: the start button opens turn 1, a roll
// offers pawns, a tap on a cell moves one, and the end of that move opens the next turn. A
// scripted 6 takes blue pawn 0 from cell 1 to 7, then a scripted 3 takes it to 10, where it
// captures a green pawn and turn 3 ends the play. Moves take time, so tests wait for the turn id
// to change before they act again. The last test reads the scripted records directly, without a
// scene.
constexpr const char* kCompleted =
    R"({"type":"practiceCompleted","data":{"appId":"1001","isPracticeCompleted":true,"poolId":"p1",)"
    R"("game_name":"ludo","game_type":""}})";

class LudoPracticeGameManagerTest : public Testing::PracticeTableFixture {};

// Keeps just the practice-completion records, so that anything else the host receives does not
// disturb the comparisons. The order is preserved, and a record sent twice would show up twice.
std::vector<std::string> Completions(const std::vector<std::string>& host) {
    std::vector<std::string> out;
    std::copy_if(host.begin(), host.end(), std::back_inserter(out),
                 [](const std::string& r) { return r.find("\"practiceCompleted\"") != std::string::npos; });
    return out;
}

// The whole path in one run, with the overlays and hints compared as complete lists, so one left
// over from an earlier step fails as surely as a missing one.
TEST_F(LudoPracticeGameManagerTest, ALaunchPlaysThroughEveryStepToThePracticeCompletionRecord) {
    Launch();
    const Table& t = practice->table();
    EXPECT_TRUE(t.isPracticeTable);
    EXPECT_EQ(t.noOfPawnsToBeKeptInBase, 0);
    EXPECT_EQ(t.gamePlayer.assignedPawnType, "blue");
    ASSERT_EQ(t.seats.size(), 2u);
    EXPECT_EQ(t.seats[0].playerName, "Asha");
    EXPECT_EQ(t.seats[0].profilePic, "http://p/a.png");
    EXPECT_EQ(t.seats[0].assignedPawnType, "blue");
    EXPECT_EQ(t.seats[0].playerIndex, 0);
    EXPECT_EQ(t.seats[1].playerName, "Opponent");
    EXPECT_EQ(t.seats[1].profilePic, "");
    EXPECT_EQ(t.seats[1].assignedPawnType, "green");
    // The opponent is second in the list but has player index 2, so a position in the seats list
    // must not be used as a player index.
    EXPECT_EQ(t.seats[1].playerIndex, 2);
    // The practice flag has to reach the game manager and the board as well, since each holds its
    // own copy of it.
    EXPECT_TRUE(manager->table().isPracticeTable);
    EXPECT_TRUE(board->host.isPracticeTable);
    EXPECT_FALSE(overlay->IsShown());

    // Step 0: the welcome with its start button; nothing to roll yet.
    EXPECT_EQ(Overlays(), std::vector<int>{0});
    EXPECT_EQ(Hints(), std::vector<int>{0});
    EXPECT_EQ(practice->turnId(), 0);
    // The roll and the score button stay locked until the start button has been pressed.
    EXPECT_FALSE(ui->CanRoll());
    ASSERT_NE(ui->scoreButton, nullptr);
    EXPECT_FALSE(ui->scoreButton->interactable);

    // Step 1: the first turn is the player's.
    ASSERT_TRUE(Press(practice->startButton));
    EXPECT_EQ(Overlays(), std::vector<int>{1});
    EXPECT_EQ(Hints(), std::vector<int>{1});
    EXPECT_EQ(practice->turnId(), 1);
    EXPECT_EQ(manager->table().activePlayer, "Asha");
    EXPECT_TRUE(ui->CanRoll());
    EXPECT_TRUE(ui->scoreButton->interactable);

    // Step 2: the 6 is shown and the board offers the blue pawns.
    ASSERT_TRUE(RollAndWait());
    EXPECT_EQ(Overlays(), std::vector<int>{2});
    EXPECT_EQ(Hints(), std::vector<int>{2});
    EXPECT_EQ(board->MovablePawns().size(), 4u);

    // Step 3: pawn 0 is out on cell 7 and the second turn begins.
    board->SelectPawnAtIndex(1);
    EXPECT_EQ(Overlays(), std::vector<int>{});
    ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 2; }));
    EXPECT_EQ(Overlays(), std::vector<int>{3});
    EXPECT_EQ(Hints(), std::vector<int>{3});
    EXPECT_TRUE(ui->CanRoll());

    // Step 4 after the 3, then step 6 once the choice between the two pawns on 7 opens.
    ASSERT_TRUE(RollAndWait());
    EXPECT_EQ(Overlays(), std::vector<int>{4});
    EXPECT_EQ(Hints(), std::vector<int>{});
    // Pawns 0 and 1 both stand on cell 7 now, so the tap cannot name one of them and the board
    // asks, with one button for each.
    board->SelectPawnAtIndex(7);
    ASSERT_TRUE(Popup()->IsOpen());
    EXPECT_EQ(Popup()->ButtonCount(), 2);
    EXPECT_EQ(Overlays(), std::vector<int>{6});

    // The capture: hint 4 first, step 5 1.5 s later.
    ASSERT_TRUE(Popup()->ClickButton(0));
    EXPECT_EQ(Overlays(), std::vector<int>{});
    ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 3; }));
    EXPECT_EQ(Overlays(), std::vector<int>{});
    EXPECT_EQ(Hints(), std::vector<int>{4});
    // After 1.4 s the delayed step must still be hidden; another 0.2 s brings the total to 1.6 s,
    // past the delay.
    Seconds(1.4f);
    EXPECT_EQ(Hints(), std::vector<int>{4});
    Seconds(0.2f);
    EXPECT_EQ(Overlays(), std::vector<int>{5});
    EXPECT_EQ(Hints(), std::vector<int>{5});
    EXPECT_TRUE(Completions(host).empty());

    // Go back: "Leaving..." at once, the record 0.1 s later, once.
    ASSERT_TRUE(Press(practice->goBackButton));
    EXPECT_TRUE(overlay->IsShown());
    ASSERT_NE(overlay->MessageLbl, nullptr);
    EXPECT_EQ(overlay->MessageLbl->text, "Leaving...");
    EXPECT_TRUE(Completions(host).empty());
    // The result of this second press is ignored, because what matters is the outcome: the exact
    // comparison below fails if two records are sent.
    Press(practice->goBackButton);
    Seconds(0.2f);
    EXPECT_EQ(Completions(host), std::vector<std::string>{kCompleted});
}

// The tutorial draws the board and pawns in the default theme even though ocean is stored. The
// last check makes sure that showing the default does not overwrite the player's own choice.
TEST_F(LudoPracticeGameManagerTest, ThePracticeShowsTheDefaultThemeAndKeepsThePlayersStoredOne) {
    Themes::ThemeManager::ChangeTheme("ocean");
    Launch();
    practice->StartFtues();
    Tick(1.0f / 60.0f, 2);
    Engine::GameObject& root = board->transform().parent()->gameObject();
    EXPECT_EQ(root.GetComponent<Engine::SpriteRenderer>()->sprite, "LudoBoard");
    EXPECT_EQ(board->FindPawn(PawnType::blue, 0)->CurrentSprite(), "PawnBlue");
    EXPECT_EQ(Engine::Settings::GetString("ThemeIdentifier", ""), "ocean");
}

TEST_F(LudoPracticeGameManagerTest, OnTheFirstRollOnlyTheStartCellMovesPawnZeroOutToSeven) {
    Launch();
    ASSERT_TRUE(Press(practice->startButton));
    ASSERT_TRUE(RollAndWait());
    // Blue pawn 1 is on cell 7 from the outset, which makes 7 a tempting wrong tap: the same cell
    // is also where pawn 0 will land.
    ASSERT_EQ(Cell(PawnType::blue, 1), 7);

    // The pulse sits on the start cell, where the screen shows it.
    ASSERT_NE(practice->startCellMarker, nullptr);
    ASSERT_TRUE(board->host.worldToScreen);
    // The expected point is worked out from the board cell through the same conversion the board
    // uses, so the marker may differ by at most half a unit on each axis, whatever the screen
    // size.
    const Engine::Vector3 start = board->host.worldToScreen(BIP::GetCellPosition(1, PawnType::blue, 0));
    const Engine::Vector2 pulse = practice->startCellMarker->ScreenRect().center();
    EXPECT_NEAR(pulse.x, start.x, 0.5f);
    EXPECT_NEAR(pulse.y, start.y, 0.5f);

    board->SelectPawnAtIndex(7);  // pawn 1 is offered by the roll, but not by the tutorial
    // One second gives a wrongly accepted move time to show itself before the checks.
    Seconds(1.0f);
    EXPECT_EQ(practice->turnId(), 1);
    EXPECT_EQ(Overlays(), std::vector<int>{2});
    EXPECT_EQ(PawnOf(PawnType::blue, 1)->GetPawnInfo().targetIndex, 7);
    EXPECT_EQ(Cell(PawnType::blue, 0), 1);

    board->SelectPawnAtIndex(1);
    // The target changes to 1 + 6 = 7 at once, before the pawn has arrived; the current cell is
    // checked after the turn has changed.
    EXPECT_EQ(PawnOf(PawnType::blue, 0)->GetPawnInfo().targetIndex, 7);
    ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 2; }));
    EXPECT_EQ(Cell(PawnType::blue, 0), 7);
    EXPECT_EQ(Cell(PawnType::blue, 1), 7);
    EXPECT_EQ(Cell(PawnType::blue, 2), 1);
    EXPECT_EQ(Cell(PawnType::blue, 3), 1);
}

// Follows the captured pawn cell by cell, then checks the scores in the table, the panels and the
// board badges.
TEST_F(LudoPracticeGameManagerTest, TheCapturedGreenPawnWalksBackFromNineToItsStartAndTheLastTurnScores) {
    Launch();
    ASSERT_TRUE(Press(practice->startButton));
    ASSERT_TRUE(RollAndWait());
    board->SelectPawnAtIndex(1);
    ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 2; }));
    ASSERT_TRUE(RollAndWait());
    board->SelectPawnAtIndex(7);
    ASSERT_TRUE(Popup()->ClickButton(0));

    // The captured pawn's record begins at 9, one cell behind the 10 on which it stood, so the
    // walk back starts there and ends at its start cell, 27.
    const PawnInfo& victim = PawnOf(PawnType::green, 0)->GetPawnInfo();
    EXPECT_EQ(victim.currentIndex, 9);
    EXPECT_EQ(victim.targetIndex, 27);

    // The ring cells the green pawn stands exactly on, in the order it reaches them.
    std::vector<int> visited;
    // The condition doubles as a sampler: each time it is evaluated it looks up the cell whose
    // centre the pawn stands on. Positions between two cells match nothing, and a pawn resting on
    // one cell is noted once.
    ASSERT_TRUE(RunUntil([&] {
        const Engine::Vector3 at = PawnOf(PawnType::green, 0)->transform().position();
        for (int cell = 0; cell < BIP::RingCellCount; ++cell) {
            if (Engine::Vector3::Distance(at, BIP::GetCellPosition(cell, PawnType::green, 0)) < 1e-4f &&
                (visited.empty() || visited.back() != cell)) {
                visited.push_back(cell);
            }
        }
        return practice->turnId() == 3;
    }));
    // The first sample may be taken before the pawn leaves cell 10. It is dropped, because the
    // expected path starts at 9.
    if (!visited.empty() && visited.front() == 10) {
        visited.erase(visited.begin());  // where it stood before the capture
    }
    std::vector<int> backwards;
    // Adding the cell count before taking one away keeps the value from going negative. From 9 the
    // walk runs down to 0, where (0 + count - 1) % count gives the last cell of the ring, and then
    // on down to 28. The loop stops before 27, which is added after it.
    for (int cell = 9; cell != 27; cell = (cell + BIP::RingCellCount - 1) % BIP::RingCellCount) {
        backwards.push_back(cell);
    }
    backwards.push_back(27);
    // Just one missing entry is forgiven. If some other cell had been skipped instead of the last
    // one, the added 27 would not repair the order and the comparison would still fail.
    if (visited.size() == backwards.size() - 1) {
        visited.push_back(27);  // laid out among its three partners, not on the centre
    }
    EXPECT_EQ(visited, backwards);
    EXPECT_EQ(Cell(PawnType::green, 0), 27);
    EXPECT_EQ(Cell(PawnType::blue, 0), 10);

    // The final turn as the screen receives it: nobody active, blue 50 (+35), green 0 (-35).
    const Table& t = manager->table();
    EXPECT_EQ(t.activePlayer, "none");
    ASSERT_EQ(t.players.size(), 2u);
    EXPECT_EQ(t.players[0].playerName, "Asha");
    EXPECT_EQ(t.players[0].score, 50);
    EXPECT_EQ(t.players[0].turnScore, 35);
    EXPECT_EQ(t.players[1].assignedPawnType, "green");
    // Green loses the 35 points it holds in the turn 1 record, and blue gains the same 35.
    EXPECT_EQ(t.players[1].score, 0);
    EXPECT_EQ(t.players[1].turnScore, -35);
    EXPECT_FALSE(ui->CanRoll());
    // The panels: the change first (+35 and -35), then the scores 50 and 0.
    PlayerUI* blue = ui->PanelOf(t, PawnType::blue);
    PlayerUI* green = ui->PanelOf(t, PawnType::green);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(green, nullptr);
    ASSERT_NE(blue->scoreAddOrRemoveText, nullptr);
    EXPECT_EQ(blue->scoreAddOrRemoveText->text, "+35");
    EXPECT_EQ(green->scoreAddOrRemoveText->text, "-35");
    // The panels switch from the change to the new total within 1.1 s. A score of zero is shown
    // with two digits, as 00.
    Seconds(1.1f);
    EXPECT_EQ(blue->playerScore->text, "50");
    EXPECT_EQ(green->playerScore->text, "00");
    // The board's badges: 44 on cell 10, 6 on cell 7.
    EXPECT_EQ(board->ScoresByCell().at(10), 44);
    EXPECT_EQ(board->ScoresByCell().at(7), 6);
}

// The state is copied before the extra roll and compared afterwards, so the test does not depend
// on which pawns or popups remain at the end. The roll is tried both straight on the tutorial and
// through the fixture's helper.
TEST_F(LudoPracticeGameManagerTest, ARollAfterTheSecondMoveChangesNothing) {
    Launch();
    PlayToTheEnd();
    const auto offered = board->MovablePawns();
    const auto overlays = Overlays();
    const auto hints = Hints();
    practice->RollDice();
    EXPECT_FALSE(Roll());
    Seconds(0.5f);
    EXPECT_EQ(practice->turnId(), 3);
    EXPECT_EQ(board->MovablePawns(), offered);
    EXPECT_EQ(Overlays(), overlays);
    EXPECT_EQ(Hints(), hints);
    EXPECT_EQ(Cell(PawnType::blue, 0), 10);
}

// A practice launch through the launcher comes out as speed_regular, so this test builds the table
// itself, sets the type to classic_regular and hands it straight to the tutorial.
TEST_F(LudoPracticeGameManagerTest, InClassicTheFirstPawnOnTheCellGoesWithoutTheChoice) {
    BuildTable();
    auto data = Common::Json::Read<Common::DataFromPlatform>(PracticeRecord());
    ASSERT_TRUE(data);
    Table table = launcher->BuildTable(*data);
    table.isPracticeTable = true;
    table.gameDefinition.gameType = "classic_regular";
    practice->Initialize(table);

    ASSERT_TRUE(Press(practice->startButton));
    ASSERT_TRUE(RollAndWait());
    board->SelectPawnAtIndex(1);
    ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 2; }));
    ASSERT_TRUE(RollAndWait());
    EXPECT_EQ(Overlays(), std::vector<int>{4});
    board->SelectPawnAtIndex(7);
    EXPECT_FALSE(Popup()->IsOpen());
    EXPECT_EQ(Overlays(), std::vector<int>{});  // overlay 6 never shows, overlay 4 goes
    // The tap on the shared cell 7 goes to pawn 0 at once, with a target of 7 + 3 = 10, and pawn 1
    // stays where it is.
    EXPECT_EQ(PawnOf(PawnType::blue, 0)->GetPawnInfo().targetIndex, 10);
    ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 3; }));
    EXPECT_EQ(Cell(PawnType::blue, 0), 10);
    EXPECT_EQ(Cell(PawnType::blue, 1), 7);
}

// Calls the tutorial out of order at each stage: a roll before the start, a second start, a second
// roll and a tap during a move. Each must leave the turn, the offered pawns and the final position
// as they would be without it.
TEST_F(LudoPracticeGameManagerTest, PressesAndTapsOutOfStepChangeNothing) {
    Launch();
    // Before the start: no roll, no pawn.
    practice->RollDice();
    EXPECT_EQ(practice->turnId(), 0);
    EXPECT_TRUE(board->MovablePawns().empty());

    ASSERT_TRUE(Press(practice->startButton));
    practice->StartFtues();  // a second start
    EXPECT_EQ(practice->turnId(), 1);
    EXPECT_EQ(Overlays(), std::vector<int>{1});

    ASSERT_TRUE(RollAndWait());
    const auto offered = board->MovablePawns();
    practice->RollDice();  // a second roll of the same turn
    Seconds(0.5f);
    EXPECT_EQ(board->MovablePawns(), offered);

    ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 1 && Overlays() == std::vector<int>{2}; }));
    board->SelectPawnAtIndex(1);
    ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 2; }));
    ASSERT_TRUE(RollAndWait());
    board->SelectPawnAtIndex(7);
    // The answer in the popup does not alter the script. Even with pawn 1 chosen, it is pawn 0
    // that ends on cell 10.
    ASSERT_TRUE(Popup()->ClickButton(1));  // pawn 1 of the pair: the script's move is the same
    // Pawn 1 is still offered by the roll; tapping it now must not replay the move.
    board->SelectPawnAtIndex(7);
    // The late tap may or may not open the choice again, and both are accepted. If it opens, it is
    // answered too, so the repeated choice is really put to the test.
    if (Popup()->IsOpen()) {
        Popup()->ClickButton(0);
    }
    ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 3; }));
    // Two seconds is longer than the 1.5 s before the last overlay, and it also leaves time for a
    // repeated move to show.
    Seconds(2.0f);
    EXPECT_EQ(practice->turnId(), 3);
    EXPECT_EQ(Cell(PawnType::blue, 0), 10);
    EXPECT_EQ(Cell(PawnType::green, 0), 27);
    EXPECT_EQ(Overlays(), std::vector<int>{5});
}

// The button is a toggle. One pawn of each colour is sampled, and the score button is locked while
// the pawns are hidden.
TEST_F(LudoPracticeGameManagerTest, ThePawnsButtonHidesAndShowsTheBlueAndGreenPawns) {
    Launch();
    PlayToTheEnd();
    // Waits out the 1.5 s delay of the last step, so the button is pressed once the tutorial has
    // settled.
    Seconds(1.6f);
    ASSERT_NE(ui->scoreButton, nullptr);
    ASSERT_TRUE(Press(practice->enablePawnsButton));
    EXPECT_FALSE(PawnOf(PawnType::blue, 0)->IsSpriteShown());
    EXPECT_FALSE(PawnOf(PawnType::green, 3)->IsSpriteShown());
    EXPECT_FALSE(ui->scoreButton->interactable);
    ASSERT_TRUE(Press(practice->enablePawnsButton));
    EXPECT_TRUE(PawnOf(PawnType::blue, 0)->IsSpriteShown());
    EXPECT_TRUE(PawnOf(PawnType::green, 3)->IsSpriteShown());
    EXPECT_TRUE(ui->scoreButton->interactable);
}

// The canned records read back as the server's records would, with the player's name
// in every place a name goes, whatever characters it holds.
TEST(LudoPracticeScriptTest, RecordsCarryTheLocalNameAndTheScriptedNumbers) {
    // Quotes and a backslash would break a JSON record if the name were pasted in unescaped, so
    // reading it back unchanged proves that it is escaped.
    const std::string name = "A \"quoted\" \\ name";
    const auto turn1 = LudoPracticeScript::TurnChange(1, name);
    EXPECT_EQ(turn1.turnId, 1);
    EXPECT_EQ(turn1.activePlayer, name);
    EXPECT_EQ(turn1.maxTurnTime, 15.0f);
    EXPECT_EQ(turn1.remainingTime, 15.0f);
    EXPECT_EQ(turn1.gameTime, 1200.0f);
    ASSERT_EQ(turn1.players.size(), 2u);
    EXPECT_EQ(turn1.players[0].playerName, name);
    EXPECT_EQ(turn1.players[0].score, 6);
    EXPECT_EQ(turn1.players[0].remainingSkips, 3);
    // The records spell the opponent in lower case, while the seat in the table says Opponent, so
    // a comparison of the two names must not depend on case.
    EXPECT_EQ(turn1.players[1].playerName, "opponent");
    EXPECT_EQ(turn1.players[1].score, 35);
    ASSERT_EQ(turn1.players[0].pawns.size(), 4u);
    EXPECT_TRUE(turn1.players[0].pawns[0].isSafe);
    EXPECT_EQ(turn1.players[0].pawns[1].currentIndex, 7);
    EXPECT_EQ(turn1.players[0].pawns[1].score, 6);
    EXPECT_EQ(turn1.players[1].pawns[0].currentIndex, 10);

    // The turn id picks the scripted number, so the dice are not random: turn 1 gives 6 and turn 2
    // gives 3.
    EXPECT_EQ(LudoPracticeScript::DiceRolled(1, name).rolledNumber, 6);
    EXPECT_EQ(LudoPracticeScript::DiceRolled(2, name).rolledNumber, 3);
    EXPECT_EQ(LudoPracticeScript::DiceRolled(2, name).movablePawns.size(), 4u);
    const auto move2 = LudoPracticeScript::PawnMoved(2, name);
    EXPECT_EQ(move2.activePlayer, name);
    EXPECT_EQ(move2.pawnMoved.currentIndex, 7);
    // The target matches the roll: 7 + 3 = 10, which is the cell where the turn 1 record places
    // green pawn 0.
    EXPECT_EQ(move2.pawnMoved.targetIndex, 10);
    ASSERT_EQ(move2.pawnsKilled.size(), 1u);
    EXPECT_EQ(move2.pawnsKilled[0].color, "green");
    EXPECT_EQ(move2.pawnsKilled[0].currentIndex, 9);
    EXPECT_EQ(move2.pawnsKilled[0].targetIndex, 27);
    EXPECT_EQ(move2.pawnsKilled[0].score, 9);

    const auto turn3 = LudoPracticeScript::TurnChange(3, name);
    EXPECT_EQ(turn3.activePlayer, "none");
    EXPECT_EQ(turn3.players[0].score, 50);
    EXPECT_EQ(turn3.players[0].turnScore, 35);
    EXPECT_EQ(turn3.players[1].turnScore, -35);
    // After the capture, all the green pawns are back on the start cell, which fits the green
    // score of 0 at the end of the play.
    for (const auto& pawn : turn3.players[1].pawns) {
        EXPECT_EQ(pawn.currentIndex, 27);
    }
}

}  // namespace
}  // namespace Korvell::Games::Ludo
