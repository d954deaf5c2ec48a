/*
 * Plays server messages into a complete board and checks where pawns end up, what is acknowledged
 * and which move requests go out. Start builds the scene, replaces the host callbacks with
 * recorders and seats four players; Turn, Move and Roll then build one broadcast each and pass it
 * to the board. Moves are animated, so Move ticks the engine until an acknowledgement is recorded.
 * Tests compare the recorded lists with the pawns' real positions, using the static index provider
 * for cell coordinates. That provider and other static state are reset around each test.
 */
#include "games/ludo/board/BoardManager.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "games/ludo/board/BoardCell.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardInputManager.h"
#include "games/ludo/board/LudoBoardLayout.h"
#include "games/ludo/board/LudoBoardSceneBuilder.h"
#include "games/ludo/board/Pawn.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::Vector3;
using BIP = BoardIndexProvider;

const char* kNames[] = {"me", "bob", "cat", "dan"};
// Spelled in lower case as the parser expects; the order matches the PawnType values, so a
// colour's number also indexes this table.
const char* kColours[] = {"blue", "red", "green", "yellow"};

// Builds one pawn record as the server would send it. The defaults give an unsafe pawn with no
// score.
PawnInfo Rec(const std::string& colour, int id, int current, int target, int score = 0, bool safe = false) {
    PawnInfo p;
    p.id = id;
    p.color = colour;
    p.currentIndex = current;
    p.targetIndex = target;
    p.score = score;
    p.isSafe = safe;
    return p;
}

// Every pawn of every colour in its yard, then the given overrides.
std::vector<Player> Players(const std::vector<PawnInfo>& overrides) {
    std::vector<Player> players;
    for (int c = 0; c < 4; ++c) {
        Player p;
        p.playerIndex = c;
        p.playerName = kNames[c];
        p.assignedPawnType = kColours[c];
        for (int id = 0; id < 4; ++id) {
            // Current and target are both -3, so a pawn that no override names is reported as
            // standing in its yard.
            p.pawns.push_back(Rec(kColours[c], id, -3, -3));
        }
        players.push_back(p);
    }
    for (const auto& o : overrides) {
        for (auto& p : players) {
            if (p.assignedPawnType == o.color) {
                // The id is used as an index without a check, so overrides must carry ids 0..3. A
                // colour that matches no player is simply ignored.
                p.pawns[static_cast<std::size_t>(o.id)] = o;
            }
        }
    }
    return players;
}

class BoardManagerTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BIP::Reset();
        BoardInputManager::isInputActive = true;
        BoardCell::isPopupOpen = nullptr;
    }
    void TearDown() override {
        BIP::Reset();
        // The local player's colour is static on Pawn, so it has to be cleared for the tests that
        // follow.
        Pawn::selfPawnType = PawnType::none;
        EngineFixture::TearDown();
    }
    // Must run before the other helpers, since it creates the board they use. In speed games, ids
    // below keptInBase begin in the yard and the rest on their start cell.
    void Start(const std::string& gameType, int keptInBase = 4, const std::string& self = "blue") {
        table.gameDefinition.gameType = gameType;
        table.gameDefinition.player_count = 4;
        table.gamePlayer.playerName = "me";
        table.gamePlayer.assignedPawnType = self;
        table.noOfPawnsToBeKeptInBase = keptInBase;
        const int selfIndex = static_cast<int>(ParsePawnType(self));
        for (int c = 0; c < 4; ++c) {
            // With self "red" the names for seats 0 and 1 swap: seat 0 (blue) becomes "bob" and
            // seat 1 (red) becomes "me".
            Seat s;
            // The local player takes the seat of its own colour.
            s.playerName = c == selfIndex ? "me" : (c == 0 ? kNames[selfIndex] : kNames[c]);
            s.assignedPawnType = kColours[c];
            s.playerIndex = c;
            table.seats.push_back(s);
        }
        board = LudoBoardSceneBuilder::Build();
        // The callbacks are installed before SetupBoard, so anything the board sends from then on
        // is recorded.
        board->host.sendMovePawn = [this](int id) { moveRequests.push_back(id); };
        board->host.sendPawnMovedA = [this](const std::string& player, int turn, int id) {
            acks.emplace_back(player, turn, id);
        };
        // Keeps the answer callback instead of calling it, which lets a test look at the offered
        // scores first and choose later.
        board->host.showScorePopUp = [this](Vector3, const std::vector<int>& scores, int count, PawnType,
                                            std::function<void(int)> chosen) {
            popupScores = scores;
            popupCount = count;
            choose = std::move(chosen);
        };
        board->SetupBoard(table);
        board->ArrangeSeatsOnBoard(table);
    }
    // Sends a full set of sixteen pawns, not a change list: a pawn left out of the overrides is
    // sent back to the yard.
    void Turn(int turnId, const std::vector<PawnInfo>& overrides, const std::string& active = "me") {
        TurnChangeBroadcastData t;
        t.turnId = turnId;
        t.activePlayer = active;
        t.players = Players(overrides);
        board->OnTurnChange(t);
    }
    // Waits for one new acknowledgement of any player's move. If none comes, for example for an
    // invalid pawn, it returns after 3000 frames without failing, so callers must check acks
    // themselves.
    void Move(const std::string& player, int turnId, const PawnInfo& moved,
              const std::vector<PawnInfo>& killed = {}) {
        PawnMovedBroadcastData m;
        m.activePlayer = player;
        m.turnId = turnId;
        m.pawnMoved = moved;
        m.pawnsKilled = killed;
        // The count is taken before the call because an acknowledgement may arrive inside
        // OnPawnMoved, before the first tick.
        const auto before = acks.size();
        board->OnPawnMoved(m);
        for (int i = 0; i < 3000 && acks.size() == before; ++i) {
            Tick(1.0f / 60.0f);
        }
        Tick(1.0f / 60.0f, 2);  // the re-layouts after the end of the frame
    }
    void Roll(const std::vector<PawnInfo>& movable, int turnId = 1, const std::string& player = "me") {
        DiceRolledBroadcastData d;
        d.activePlayer = player;
        d.turnId = turnId;
        // The number is fixed; what the tests vary is the list of movable pawns.
        d.rolledNumber = 6;
        d.movablePawns = movable;
        board->OnDiceRolled(d);
    }
    // The pawn stands in its server cell: at the cell, or laid out inside it.
    void ExpectAt(PawnType colour, int id, int cell) {
        Pawn* pawn = board->FindPawn(colour, id);
        // A failed ASSERT leaves this helper only, so the calling test carries on with its next
        // line.
        ASSERT_NE(pawn, nullptr);
        EXPECT_EQ(pawn->GetPawnInfo().currentIndex, cell) << PawnTypeName(colour) << id;
        const Vector3 where = BIP::GetCellPosition(cell, colour, id);
        // Pawns sharing a cell are moved off its centre. The limit 0.58 * 0.37 = 0.215 just admits
        // the diagonal pair offset of 0.205 and stays well under one cell, so a pawn in a
        // neighbouring cell fails. Goal places are spread wider, hence 0.6.
        const float slack = cell == BIP::PawnGoalIndex ? 0.6f : 0.58f * 0.37f;
        EXPECT_LE(Vector3::Distance(pawn->transform().position(), where), slack)
            << PawnTypeName(colour) << id << " at cell " << cell;
    }
    Pawn* P(PawnType c, int id) { return board->FindPawn(c, id); }

    Table table;
    BoardManager* board = nullptr;
    std::vector<int> moveRequests;
    // Each entry holds the player name, the turn id and the pawn id, in the order they were
    // acknowledged.
    std::vector<std::tuple<std::string, int, int>> acks;
    std::vector<int> popupScores;
    int popupCount = 0;
    std::function<void(int)> choose;
};

TEST_F(BoardManagerTest, SeatsPutPawnsInTheYardOrOnTheStartCell) {
    Start("speed_regular", 2);
    for (int c = 0; c < 4; ++c) {
        const auto colour = static_cast<PawnType>(c);
        for (int id = 0; id < 4; ++id) {
            // With two kept in base, ids 0 and 1 report -3, while 2 and 3 stand on the start cell,
            // 14 in red's case.
            const int expected = id < 2 ? -3 : BIP::PawnStartIndex[static_cast<std::size_t>(c)];
            ExpectAt(colour, id, expected);
            EXPECT_TRUE(P(colour, id)->IsSpriteShown());
        }
    }
    // Two pawns share each start cell: laid out as a diagonal pair.
    const Vector3 start = LudoBoardLayout::CellPosition(14);
    // Each pawn of the pair is shifted by a quarter cell in both x and y: 0.25 * 0.58 * 1.41421 =
    // 0.205 from the centre.
    EXPECT_NEAR(Vector3::Distance(P(PawnType::red, 2)->transform().position(), start),
                0.25f * 0.58f * 1.41421f, 1e-4f);
}

TEST_F(BoardManagerTest, ReplaysARecordedMatchWithCapturesStackingAndTheGoal) {
    Start("speed_regular", 4);
    // Turn 1: the server's records bring some pawns out.
    Turn(1, {Rec("blue", 0, 20, 20, 19), Rec("red", 1, 25, 25, 11), Rec("green", 3, 25, 25, 50),
             Rec("yellow", 2, 44, 44, 4), Rec("blue", 1, 60, 60, 0)});
    ExpectAt(PawnType::green, 3, 25);

    // Blue 0 lands on 25 and captures red 1 and green 3 (speed: back to their start cells).
    Move("me", 1, Rec("blue", 0, 20, 25, 24), {Rec("red", 1, 25, -3), Rec("green", 3, 25, -3)});
    // The count must be asserted before acks[0] is read.
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0], std::make_tuple(std::string("me"), 1, 0));
    ExpectAt(PawnType::blue, 0, 25);

    // Yellow 2 joins blue 0 on 25: the cell holds two pawns side by side.
    Move("dan", 2, Rec("yellow", 2, 44, 25, 37));
    ExpectAt(PawnType::yellow, 2, 25);
    // ExpectAt allows each pawn 0.215 from the centre, so it would accept two pawns on the very
    // same point. This distance rules that out.
    EXPECT_GT(Vector3::Distance(P(PawnType::yellow, 2)->transform().position(),
                                P(PawnType::blue, 0)->transform().position()),
              0.3f);

    // Blue 1 walks its lane into the goal.
    Move("me", 3,
         Rec("blue", 1, 60 - 5, -2, 56));  // (55 is not blue's lane: a capped walk, still acknowledged)
    ExpectAt(PawnType::blue, 1, -2);
    EXPECT_EQ(acks.size(), 3u);

    // The next turn change carries the server's final state; every pawn ends there.
    const std::vector<PawnInfo> final = {Rec("blue", 0, 25, 25, 24),   Rec("blue", 1, -2, -2, 56),
                                         Rec("yellow", 2, 25, 25, 37), Rec("red", 1, 14, 14, 0),
                                         Rec("green", 3, 27, 27, 0),   Rec("red", 0, 30, 30, 16, true)};
    // Scores match steps from the start cell. Yellow on 25 has 37: 11 steps from 40 to 51, one to
    // 0 and 25 more.
    Turn(4, final);
    // Players fills in the pawns not listed in final, so the loop checks all sixteen, including
    // those sent back to the yard.
    for (const auto& p : Players(final)) {
        for (const auto& rec : p.pawns) {
            ExpectAt(rec.pawnType(), rec.id, rec.currentIndex);
        }
    }
    // Badges: 25 holds blue and yellow (code 4, scores add), 30 a safe red pawn (code 6).
    const auto& scores = board->ScoresByCell();
    const auto& colours = board->ColorsByCell();
    EXPECT_EQ(scores.at(25), 24 + 37);
    EXPECT_EQ(colours.at(25), 4);
    // The record gives this pawn a score of 16, but a safe pawn adds nothing, so the badge value
    // is 0.
    EXPECT_EQ(scores.at(30), 0);
    EXPECT_EQ(colours.at(30), 6);
    // Blue 1 is in the goal with a score of 56, and the goal still gets no badge.
    EXPECT_FALSE(scores.contains(-2));
    // On screen, the badge of cell 25 sits where the camera shows that cell.
    board->host.worldToScreen = [](Vector3 w) { return Vector3{w.x * 100 + 540, w.y * 100 + 960, 0}; };
    // The result is keyed by screen points, which are floats, so the entry for cell 25 is found by
    // distance rather than by equality.
    const auto onScreen = board->GetScoresAtIndex();
    const Vector3 cell25 = LudoBoardLayout::CellPosition(25);
    bool found = false;
    for (const auto& [point, value] : onScreen) {
        if (Vector3::Distance(point, {cell25.x * 100 + 540, cell25.y * 100 + 960, 0}) < 1e-3f) {
            found = value == 24 + 37;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(BoardManagerTest, TwoCapturesAcknowledgeOnceAfterBothAreHome) {
    Start("classic_regular", 4);
    Turn(1, {Rec("blue", 0, 20, 20), Rec("red", 1, 22, 22), Rec("red", 3, 22, 22)});
    // Taken after the turn change, so the difference below belongs to the move alone.
    int acksBefore = static_cast<int>(acks.size());
    Move("me", 1, Rec("blue", 0, 20, 22), {Rec("red", 1, 22, -3), Rec("red", 3, 22, -3)});
    EXPECT_EQ(static_cast<int>(acks.size()), acksBefore + 1);
    // One more second of frames gives a second acknowledgement, sent when the other captured pawn
    // arrives, time to show up.
    Tick(1.0f / 60.0f, 60);
    EXPECT_EQ(static_cast<int>(acks.size()), acksBefore + 1);
    // Classic: captured pawns walk into their own yard cells.
    EXPECT_EQ(P(PawnType::red, 1)->transform().position(), BIP::GetCellPosition(-3, PawnType::red, 1));
    EXPECT_EQ(P(PawnType::red, 3)->transform().position(), BIP::GetCellPosition(-3, PawnType::red, 3));
}

TEST_F(BoardManagerTest, RollWithoutMovablePawnsAcknowledgesWithPawnZero) {
    Start("speed_regular");
    Roll({}, 7);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0], std::make_tuple(std::string("me"), 7, 0));
    // With nothing to move, input must be off; otherwise a tap could still be taken for this roll.
    EXPECT_FALSE(BoardInputManager::isInputActive);
    // Another player's roll is not ours to acknowledge.
    Roll({}, 8, "bob");
    EXPECT_EQ(acks.size(), 1u);
}

TEST_F(BoardManagerTest, TapOnACellWithTwoMovablePawnsOpensTheChoiceOutsideClassic) {
    Start("speed_regular");
    Turn(1, {Rec("blue", 1, 30, 30, 5), Rec("blue", 2, 30, 30, 9), Rec("blue", 3, 1, 1),
             Rec("blue", 0, -3, -3)});
    // Blue 3 stands on cell 1 but is missing from this list, so its cell stays closed below. Blue
    // 0 is in the yard and opens cell 72.
    Roll({Rec("blue", 1, 30, 30, 5), Rec("blue", 2, 30, 30, 9), Rec("blue", 0, -3, -3)});
    EXPECT_TRUE(board->boardCells[30]->IsInputEnabled());
    EXPECT_TRUE(board->boardCells[72]->IsInputEnabled()) << "a yard pawn is tapped through its yard cell";
    EXPECT_FALSE(board->boardCells[1]->IsInputEnabled());

    board->boardInputManager->HandleWorldTap(LudoBoardLayout::CellPosition(30));
    // Scores are offered in the order of the movable list, pawn 1 and then pawn 2.
    EXPECT_EQ(popupScores, (std::vector<int>{5, 9}));
    EXPECT_EQ(popupCount, 2);
    EXPECT_TRUE(moveRequests.empty());
    // Calling an empty std::function throws, so the test stops here if the popup was never shown.
    ASSERT_TRUE(choose);
    // The argument is a position in the offered list, not a pawn id: entry 1 is pawn 2.
    choose(1);
    EXPECT_EQ(moveRequests, (std::vector<int>{2}));
    EXPECT_FALSE(BoardInputManager::isInputActive);
}

TEST_F(BoardManagerTest, ClassicOrTheStartCellSendsTheFirstPawnWithoutAChoice) {
    Start("classic_regular");
    Turn(1, {Rec("blue", 1, 30, 30, 5), Rec("blue", 2, 30, 30, 9)});
    Roll({Rec("blue", 1, 30, 30, 5), Rec("blue", 2, 30, 30, 9)});
    // Calls the selection directly, without a tap. In classic the first movable pawn on the cell,
    // id 1, is sent at once although two could move.
    board->SelectPawnAtIndex(30);
    EXPECT_TRUE(popupScores.empty());
    EXPECT_EQ(moveRequests, (std::vector<int>{1}));
}

TEST_F(BoardManagerTest, AYardPawnIsTappableThroughItsYardCellOnly) {
    Start("speed_regular");
    Roll({Rec("blue", 3, -3, -3)});
    // The yard marker -3 is not a tappable index, so selecting it sends nothing. The tap that
    // follows reaches yard cell 72 + 3 = 75 instead.
    board->SelectPawnAtIndex(-3);
    EXPECT_TRUE(moveRequests.empty());
    board->boardInputManager->HandleWorldTap(BIP::GetCellPosition(-3, PawnType::blue, 3));
    EXPECT_EQ(moveRequests, (std::vector<int>{3}));
}

TEST_F(BoardManagerTest, FirstPlaceInAFourPlayerClassicMatchLeavesTheBoardForGood) {
    Start("classic_regular");
    auto players = Players({});
    players[1].rank = 1;  // red finished first
    TurnChangeBroadcastData t;
    t.players = players;
    board->OnTurnChange(t);
    EXPECT_TRUE(board->IsColourDisabled(PawnType::red));
    EXPECT_FALSE(P(PawnType::red, 0)->gameObject().activeSelf());
    // Hiding the colour covers its empty yard cells as well as its pawns.
    EXPECT_FALSE(board->playerBaseCells[1][0]->IsSpriteVisible());
    players[1].rank = 0;
    // t.players is a copy, so this call still carries rank 1. The cleared rank reaches the board
    // with the call after the next assignment, and red must stay disabled.
    board->OnTurnChange(t);
    t.players = players;
    board->OnTurnChange(t);
    EXPECT_TRUE(board->IsColourDisabled(PawnType::red));
    EXPECT_FALSE(P(PawnType::red, 0)->gameObject().activeSelf());
    EXPECT_TRUE(P(PawnType::green, 0)->gameObject().activeSelf());
}

TEST_F(BoardManagerTest, GoalPlacesForTwoAndThreePawns) {
    Start("speed_regular");
    Turn(1, {Rec("green", 0, -2, -2), Rec("green", 1, -2, -2)});
    const auto g = LudoBoardLayout::GoalPlaces(PawnType::green);
    // Two pawns stand halfway between places, on the midpoints of 0 and 1 and of 0 and 2, instead
    // of on the places themselves.
    EXPECT_EQ(P(PawnType::green, 0)->transform().position(), (g[0] + g[1]) * 0.5f);
    EXPECT_EQ(P(PawnType::green, 1)->transform().position(), (g[0] + g[2]) * 0.5f);
    Turn(2, {Rec("green", 0, -2, -2), Rec("green", 1, -2, -2), Rec("green", 3, -2, -2)});
    EXPECT_EQ(P(PawnType::green, 0)->transform().position(), g[0]);
    EXPECT_EQ(P(PawnType::green, 1)->transform().position(), g[1]);
    // With three pawns the place follows their order in the goal, not the id: pawn 3 takes place
    // 2.
    EXPECT_EQ(P(PawnType::green, 3)->transform().position(), g[2]);
}

TEST_F(BoardManagerTest, BadRecordsAreSkippedWithoutACrash) {
    Start("speed_regular");
    Move("me", 1, Rec("Blue", 0, 1, 5));  // colour none
    Move("me", 1, Rec("blue", 7, 1, 5));  // pawn id outside 0..3
    EXPECT_TRUE(acks.empty());
    // Both captured records are unusable, a colour that does not parse and an id of -1. Neither
    // may hold up the acknowledgement of the valid move.
    Move("me", 2, Rec("blue", 0, -3, 1), {Rec("purple", 1, 1, -3), Rec("red", -1, 1, -3)});
    EXPECT_EQ(acks.size(), 1u);
    Roll({Rec("blue", 9, 1, 1), Rec("blue", 2, -3, -3)});
    // Pawn 9 is dropped and blue 2 kept, so one bad entry does not discard the roll.
    EXPECT_EQ(board->MovablePawns().size(), 1u);
    auto players = Players({});
    players[2].assignedPawnType = "GREEN";
    TurnChangeBroadcastData t;
    t.players = players;
    board->OnTurnChange(t);
    EXPECT_FALSE(board->IsColourDisabled(PawnType::green));
}

TEST_F(BoardManagerTest, EveryMoveOfAValidPawnIsAcknowledgedOnceWhateverItsIndices) {
    Start("classic_regular");
    // The fixed seed repeats the same sequence on each run, so a failing turn can be reproduced.
    std::mt19937 random(1234);
    // Reaches past both ends of the board's range, -3..87, so moves may start or end on cells that
    // do not exist or are off the colour's path.
    std::uniform_int_distribution<int> index(-5, 95);
    std::uniform_int_distribution<int> colourPick(0, 5);
    std::uniform_int_distribution<int> idPick(-1, 4);
    const char* colours[] = {"blue", "red", "green", "yellow", "Blue", ""};
    int expectedAcks = 0;
    for (int turn = 0; turn < 40; ++turn) {
        const std::string colour = colours[colourPick(random)];
        const int id = idPick(random);
        std::vector<PawnInfo> killed;
        // Cycles through zero, one and two captures, each with a random and possibly invalid
        // record.
        for (int k = 0; k < turn % 3; ++k) {
            killed.push_back(Rec(colours[colourPick(random)], idPick(random), index(random), index(random)));
        }
        const bool valid = IsPlayable(ParsePawnType(colour)) && id >= 0 && id <= 3;
        // The moved pawn alone decides whether an acknowledgement is due; captured records never
        // change the count.
        expectedAcks += valid ? 1 : 0;
        PawnMovedBroadcastData m;
        m.activePlayer = "me";
        m.turnId = turn;
        m.pawnMoved = Rec(colour, id, index(random), index(random));
        m.pawnsKilled = killed;
        board->OnPawnMoved(m);
        // After an invalid move the counts already agree and no frame passes. An unexpected
        // acknowledgement then fails the equality check in this turn or a later one.
        for (int i = 0; i < 4000 && static_cast<int>(acks.size()) < expectedAcks; ++i) {
            Tick(1.0f / 30.0f);
        }
        ASSERT_EQ(static_cast<int>(acks.size()), expectedAcks) << "turn " << turn;
        if (turn % 7 == 0) {
            // Now and then a turn change moves green 1 to a random place, so later moves meet a
            // board that a turn message has altered.
            Turn(turn, {Rec("green", 1, index(random), index(random))});
        }
    }
    // Guards the test itself: if the random picks were mostly invalid, the loop would prove very
    // little.
    EXPECT_GT(expectedAcks, 10);
}

// A move that ends on a cell with another pawn re-lays that cell out at the end of the
// frame; a move of a pawn of that cell started in the same frame must still walk to its
// end and be acknowledged.
TEST_F(BoardManagerTest, AMoveStartedInTheFrameAnotherMoveEndsStillCompletes) {
    Start("speed_regular", 0);
    Turn(1, {Rec("blue", 0, 1, 1), Rec("blue", 1, 7, 7), Rec("blue", 2, 1, 1), Rec("blue", 3, 1, 1)});
    // Lets the layout that follows the turn change settle, so it cannot mix with the one under
    // test.
    Tick(1.0f / 60.0f, 3);
    // When pawn 0 reaches cell 7 (beside pawn 1), pawn 1 is sent on at once.
    bool sentOn = false;
    board->host.sendPawnMovedA = [this, &sentOn](const std::string& player, int turn, int id) {
        acks.emplace_back(player, turn, id);
        // Pawn 1's own acknowledgement comes through this same callback; without the flag it would
        // send the pawn off again each time.
        if (!sentOn) {
            sentOn = true;
            PawnMovedBroadcastData next;
            next.activePlayer = "me";
            next.turnId = 2;
            next.pawnMoved = Rec("blue", 1, 7, 10, 9);
            board->OnPawnMoved(next);
        }
    };
    PawnMovedBroadcastData first;
    first.activePlayer = "me";
    first.turnId = 1;
    first.pawnMoved = Rec("blue", 0, 1, 7, 6);
    board->OnPawnMoved(first);
    // Two acknowledgements are awaited here, so the Move helper, which stops at the first, does
    // not fit.
    for (int i = 0; i < 4000 && acks.size() < 2; ++i) {
        Tick(1.0f / 60.0f);
    }
    ASSERT_EQ(acks.size(), 2u);
    // The second entry must belong to turn 2 and pawn 1, which proves that the re-layout of cell 7
    // did not cut the new walk short.
    EXPECT_EQ(std::get<1>(acks[1]), 2);
    EXPECT_EQ(std::get<2>(acks[1]), 1);
    Tick(1.0f / 60.0f, 2);
    ExpectAt(PawnType::blue, 0, 7);
    ExpectAt(PawnType::blue, 1, 10);
}

TEST_F(BoardManagerTest, GoalEffectsShowTheTextAndFireTheGoalAnimation) {
    Start("speed_regular");
    auto* goal = Engine::GameObject::Create("GoalFx");
    auto* animator = goal->AddComponent<Engine::Animator>();
    for (const char* state : {"Idle", "Confetti", "Win"}) {
        animator->AddState(state);
    }
    animator->SetDefaultState("Idle");
    // The trigger names have to match, letter for letter, what the board fires; a different
    // spelling would leave the animator in Idle.
    animator->AddTriggerTransition("", "Confetti", "PlayConfettie");
    animator->AddTriggerTransition("", "Win", "WinAnimation");
    auto* text = goal->AddComponent<Engine::Text>();
    board->goalAnimator = animator;
    board->gaolMultiplierText = text;
    int strong = 0;
    board->host.strongHaptic = [&] { ++strong; };

    board->PlayScoreMultiplierAnimation(3);
    // The state is read after a tick, since the animator takes up a fired trigger during a frame.
    Tick(1.0f / 60.0f);
    EXPECT_EQ(text->text, "3X");
    EXPECT_TRUE(animator->IsInState("Confetti"));
    board->PlayPawnHomeAnimation(2);
    EXPECT_EQ(text->text, "2");
    // Each of the two calls above gives one strong pulse.
    EXPECT_EQ(strong, 2);

    ResultBroadcastData result;
    result.winners = {"bob"};
    board->OnResult(result);
    Tick(1.0f / 60.0f);
    // The local player "me" is not among the winners, so the win animation must not start; in the
    // second result it is listed next to "bob".
    EXPECT_FALSE(animator->IsInState("Win"));
    result.winners = {"bob", "me"};
    board->OnResult(result);
    Tick(1.0f / 60.0f);
    EXPECT_TRUE(animator->IsInState("Win"));
}

TEST_F(BoardManagerTest, RedLocalPlayerSeesYardsReseatedAndTapsStillHitYardCells) {
    Start("classic_regular", 4, "red");
    for (int c = 0; c < 4; ++c) {
        const auto colour = static_cast<PawnType>(c);
        // Each yard stays in its own corner after the re-seating.
        EXPECT_LT(Vector3::Distance(BIP::GetCellPosition(-3, colour, 0), LudoBoardLayout::YardCentre(colour)),
                  1.0f)
            << PawnTypeName(colour);
        for (int id = 0; id < 4; ++id) {
            // A cell object and the stored yard position are separate data, so re-seating has to
            // move both. If they drifted apart, taps on a yard pawn would miss its cell.
            EXPECT_LT(
                Vector3::Distance(board->boardCells[static_cast<std::size_t>(BIP::YardCellIndex(colour, id))]
                                      ->transform()
                                      .position(),
                                  BIP::GetCellPosition(-3, colour, id)),
                1e-4f);
        }
    }
    Roll({Rec("red", 2, -3, -3)});
    // The tap resolves to yard cell 72 + 4 + 2 = 78, which leads back to red pawn 2.
    board->boardInputManager->HandleWorldTap(BIP::GetCellPosition(-3, PawnType::red, 2));
    EXPECT_EQ(moveRequests, (std::vector<int>{2}));
}

}  // namespace
}  // namespace Korvell::Games::Ludo
