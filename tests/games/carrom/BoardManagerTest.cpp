// The board against what it reports ("submitTurn"), what the physics world holds and what
// the scene shows, on the built board scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "CarromBoardFixture.h"
#include "engine/physics2d/RigidBody2DComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "games/carrom/board/CarromEffects.h"
#include "games/carrom/scene/CarromBoardLayout.h"
#include "games/carrom/striker/StrikerManager.h"

namespace Korvell::Games::Carrom {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using L = CarromBoardLayout;

// Adds to the built board the steps these tests share: start a turn, strike, and take the present
// places as a server layout to edit.
class BoardManagerTest : public Testing::CarromBoardFixture {
  public:
    // Lays out the coins, opens the turn on the board and then gives the striker its turn. A test
    // may call it again on the same scene to start over, as the path and freestyle tests do. A
    // table changed beforehand, such as another gameType, is used from here on.
    void StartBoard() {
        scene.board->SetupCoins(table);
        Tick(0.02f);
        scene.board->OnTurnChange(table);
        scene.strikerManager->SetTurn(table);
        Tick(0.02f, 30);  // the striker settles on its baseline
    }
    // The server's "striked": the striker launched from `at` with `pull`.
    void Strike(Vector2 at, Vector2 pull) {
        // The pull points the way the striker travels: {0, 1.5} from the lower baseline sends it
        // up into the pack.
        scene.strikerManager->SetStriked(CoinVector2(at), CoinVector2(pull));
        scene.board->SetStriked(table);
    }
    // Gives the coins where they stand now, without the queen: 18 entries in the order of the
    // board's list, so entry 0 is coin 0. A test changes single entries and sends the layout back,
    // which leaves the other coins where they were. One that needs the queen adds her itself.
    TurnLayout LayoutNow() const {
        TurnLayout t;
        for (const CarromCoin* c : scene.board->coins) {
            if (c != scene.board->redCoin) {
                t.coins.push_back(c->GetCoinObj());
            }
        }
        t.scores = {BoardScore{"Asha", false, false, {}}, BoardScore{"Ravi", false, false, {}}};
        return t;
    }
};

TEST_F(BoardManagerTest, ReportListsWhitesThenBlacksTheQueenAndTheStrikerAfterEverythingRests) {
    StartBoard();
    // Nine white, nine black and the queen.
    ASSERT_EQ(scene.board->coins.size(), 19u);
    Strike({0.3f, -L::kBaselineY}, {0.0f, 1.5f});
    RunUntilReport();
    ASSERT_EQ(reports.size(), 1u);
    const SubmitTurnReport& r = reports[0];
    ASSERT_EQ(r.coins.size(), 18u);
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.coins[static_cast<std::size_t>(i)].id, i);
        // Ids 0 to 8 are white and 9 to 17 black; the queen, id 18, is reported apart from this
        // list.
        EXPECT_EQ(r.coins[static_cast<std::size_t>(i)].color, i < 9 ? "White" : "Black");
        const Vector3 shown = CoinAt(i)->transform().position();
        // The comparison is exact because both sides convert the same position in the same way. A
        // turned or rounded value in the report would fail it.
        EXPECT_EQ(r.coins[static_cast<std::size_t>(i)].pos, CoinVector2(shown.xy())) << "positions as they are";
    }
    EXPECT_EQ(r.red.id, 18);
    EXPECT_EQ(r.red.color, "Red");
    EXPECT_EQ(r.striker.pos, CoinVector2(scene.striker->transform().position().xy()));
    // The break moved the pack, and everything is still now.
    EXPECT_NE(r.red.pos, CoinVector2(0, 0));
    // The report must not go out while a piece still moves, so the board has to call itself at
    // rest here.
    EXPECT_TRUE(scene.board->hasAllCoinsStopped());
    ASSERT_TRUE(r.firstHitCoin.has_value());
    EXPECT_TRUE(std::count(clips.begin(), clips.end(), CarromClips::CARROMMEN_HIT_CARROMMEN) > 0);
    // Nothing more once reported.
    Tick(0.02f, 50);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(BoardManagerTest, AStrikeWhosePiecesRestAfterTheTurnChangedSendsNothing) {
    StartBoard();
    Strike({0.3f, -L::kBaselineY}, {0.0f, 1.5f});
    // 30 frames of 0.02 are 0.6 seconds, long enough for the watch to have begun but too short for
    // the pieces to rest.
    Tick(0.02f, 30);
    table.turnId = 8;  // the next "turnchange" came while the pieces still moved
    scene.board->OnTurnChange(table);
    // RunUntilReport does not fail when its limit passes, so the check that follows decides. 400
    // frames are 8 seconds of game time.
    RunUntilReport(400);
    EXPECT_TRUE(reports.empty());
}

TEST_F(BoardManagerTest, AStrikeWhoseTurnChangesBeforeTheWatchBeginsSendsNothing) {
    StartBoard();
    Strike({0.3f, -L::kBaselineY}, {0.0f, 1.5f});
    // Five frames are 0.1 seconds.
    Tick(0.02f, 5);  // still inside the delay before the watch begins
    table.turnId = 8;
    scene.board->OnTurnChange(table);
    RunUntilReport(400);
    EXPECT_TRUE(reports.empty()) << "the report would carry the new turn's id";
}

TEST_F(BoardManagerTest, StrikeThatDrivesACoinIntoAPocketReportsItPocketedAndTakesItOutOfPlay) {
    StartBoard();
    // Coin 0 waits in front of the bottom-right pocket; the striker comes from the inside.
    const Vector2 pocket{L::kHalf - L::kPocketInset, -L::kHalf + L::kPocketInset};
    // Up and to the left of the pocket by the same amount, so the coin lies on the diagonal that
    // runs into it.
    const Vector2 spot = pocket + Vector2{-0.55f, 0.55f};
    TurnLayout layout = LayoutNow();
    layout.coins[0].pos = CoinVector2(spot);
    scene.board->SetTurnFinished(layout);
    // The coin needs time to travel to its new place. Only after that does the turn change bring
    // the pieces back into play for the strike.
    Tick(0.02f, 60);
    scene.board->OnTurnChange(table);
    Tick(0.02f);
    // The striker starts 0.6 further along the same diagonal and is pulled down it, so striker,
    // coin and pocket lie on one line and the coin is driven straight in.
    Strike(spot + Vector2{-0.6f, 0.6f}, {0.8f, -0.8f});
    RunUntilReport();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].coins[0].isPocketed);
    EXPECT_EQ(reports[0].firstHitCoin->id, 0);
    // Exactly one, so the sound must not repeat while the coin lies in the pocket.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), CarromClips::CORRECT_MEN_POCKETED), 1);
    ASSERT_FALSE(vibrations.empty());
    EXPECT_EQ(vibrations.front(), VibrationStrength::Low);
    // It rests on the pocket's point, is not solid there, and is drawn smaller and dimmed.
    const Vector2 at = CoinAt(0)->transform().position().xy();
    // The coin is drawn to the pocket's point and does not just stop where it crossed the edge.
    EXPECT_LT(Vector2::Distance(at, pocket), 0.05f);
    EXPECT_EQ(CoinAt(0)->transform().localScale.x, CoinAt(0)->OriginalScale().x * 0.9f);
    EXPECT_NE(CoinAt(0)->GetComponent<Engine::SpriteRenderer>()->color, CoinAt(0)->defaultColor);
}

TEST_F(BoardManagerTest, CoinDrivenAtARailBouncesBackAndStaysOnTheBoard) {
    StartBoard();
    TurnLayout layout = LayoutNow();
    layout.coins[0].pos = {1.2f, -1.8f};
    scene.board->SetTurnFinished(layout);
    Tick(0.02f, 60);
    // The coin has to be back in play before it is pushed, or the rail could not stop it.
    scene.board->OnTurnChange(table);
    Tick(0.02f);
    auto* body = CoinAt(0)->Body()->Body();
    // Pushes the body itself straight down, without the striker, so that only the rail can turn it
    // round.
    body->SetVelocity({0, -6});
    float lowest = 0;
    bool cameBack = false;
    for (int i = 0; i < 100; ++i) {
        Tick(0.02f);
        // Starts from 0 while the coin starts near -1.8, so the first frame already replaces it.
        lowest = std::min(lowest, CoinAt(0)->transform().position().y);
        // Stays true once the coin has moved upwards at more than 0.5. Since it was sent off at
        // -6, only a bounce can bring that about.
        cameBack = cameBack || body->Velocity().y > 0.5f;
    }
    EXPECT_GT(lowest, -L::kHalf) << "the rail held it";
    EXPECT_TRUE(cameBack);
    EXPECT_FALSE(CoinAt(0)->IsPocketed());
}

// Every path a server layout takes leaves a pocketed coin out of play: it neither blocks a
// place nor comes back as a solid body at the next strike.
struct PocketedPath {
    const char* name;
    // Receives the test and its layout by reference, so a case can edit the layout before handing
    // it to the board.
    std::function<void(BoardManagerTest&, TurnLayout&)> apply;
};

TEST_F(BoardManagerTest, CoinPocketedByTheServerStaysOutOfPlayOnEveryPath) {
    const std::vector<PocketedPath> paths = {
        {"TurnResultNamesItPocketed",
         [](BoardManagerTest& t, TurnLayout& l) { t.scene.board->SetTurnFinished(l); }},
        {"TurnResultLeavesItOut",
         [](BoardManagerTest& t, TurnLayout& l) {
             // Entry 0 is coin 0. A coin missing from a result counts as pocketed, just like one
             // that is marked so.
             l.coins.erase(l.coins.begin());
             t.scene.board->SetTurnFinished(l);
         }},
        {"ThenARefreshTurnsTheLayout",
         [](BoardManagerTest& t, TurnLayout& l) {
             t.scene.board->SetTurnFinished(l);
             // Lets the coin finish its move before the layout is turned, so the turn meets a coin
             // already out of play.
             t.Tick(0.02f, 60);
             t.scene.board->SetCoinsRandomRotation(0.5f);
         }},
        {"ReconnectionAnswer",
         [](BoardManagerTest& t, TurnLayout& l) {
             // This answer places the striker as well, so the layout must give it a spot on the
             // baseline.
             l.striker.pos = {0, -L::kBaselineY};
             t.scene.board->SetRconData(l);
         }},
    };
    for (const PocketedPath& path : paths) {
        SCOPED_TRACE(path.name);
        // All paths share one scene, so each starts by setting the board up anew.
        StartBoard();
        TurnLayout layout = LayoutNow();
        layout.coins[0].isPocketed = true;
        path.apply(*this, layout);
        Tick(0.02f, 80);
        // The turn change makes pieces solid again and is therefore the step where a pocketed coin
        // could wrongly return. The checks come after it.
        scene.board->OnTurnChange(table);
        Tick(0.02f, 2);
        CarromCoin* coin = CoinAt(0);
        EXPECT_TRUE(coin->IsPocketed());
        // As a trigger the coin blocks nothing, and as a kinematic body it is not pushed by
        // others.
        EXPECT_TRUE(coin->Body()->GetCollider()->IsTrigger());
        EXPECT_TRUE(coin->Body()->Body()->IsKinematic());
        const auto solid = World().OverlapCircle(coin->transform().position().xy(), 0.01f);
        // Other solid pieces may lie at this place. Only the coin's own collider must be missing
        // from the answer.
        EXPECT_EQ(std::find(solid.begin(), solid.end(), coin->Body()->GetCollider()), solid.end());
        EXPECT_EQ(coin->transform().localScale.x, coin->OriginalScale().x * 0.9f);
        // The others are back in play.
        EXPECT_FALSE(CoinAt(1)->Body()->GetCollider()->IsTrigger());
    }
}

TEST_F(BoardManagerTest, RepeatedResultsKeepAPocketedCoinAtNineTenthsOfItsSize) {
    StartBoard();
    // Three rounds reveal a scale applied to the already shrunk size: that would give 0.9 * 0.9 *
    // 0.9 = 0.729 of the original instead of 0.9.
    for (int round = 0; round < 3; ++round) {
        TurnLayout layout = LayoutNow();
        layout.coins.erase(layout.coins.begin());  // missing: pocketed
        scene.board->SetTurnFinished(layout);
        // A single frame, so the next result arrives soon after the last one.
        Tick(0.02f);
    }
    EXPECT_FLOAT_EQ(CoinAt(0)->transform().localScale.x, CoinAt(0)->OriginalScale().x * 0.9f);
    // Each result names the coin as pocketed again, but it may stand in the list only once.
    EXPECT_EQ(std::count(scene.board->pocketedCoins.begin(), scene.board->pocketedCoins.end(), CoinAt(0)), 1);
}

TEST_F(BoardManagerTest, QueenCreditedButAbsentFromTheLayoutFliesToItsOwnersScore) {
    StartBoard();
    TurnLayout layout = LayoutNow();  // has no queen entry
    // Ravi comes first here, unlike in LayoutNow, so the order of the scores decides whose display
    // the queen flies to.
    layout.scores = {BoardScore{"Ravi", false, true, {}}, BoardScore{"Asha", true, false, {}}};
    scene.board->SetTurnFinished(layout);
    Tick(0.02f, 200);
    CarromCoin* queen = scene.board->redCoin;
    EXPECT_TRUE(queen->IsPocketed());
    EXPECT_TRUE(queen->Body()->GetCollider()->IsTrigger());
    // Ravi's (the first credited score) is the opponent's display.
    const Vector3 display = camera->ScreenToWorldPoint({60, 900, 10});
    // The 10 in the screen point is the distance from the camera at z -10 to the board at z 0.
    EXPECT_NEAR(queen->transform().position().x, display.x, 0.02f);
    EXPECT_NEAR(queen->transform().position().y, display.y, 0.02f);
}

TEST_F(BoardManagerTest, CoinReturnedByTheServerStartsBackFromTheScoreDisplayOnce) {
    StartBoard();
    TurnLayout out = LayoutNow();
    out.coins[0].isPocketed = true;
    scene.board->SetTurnFinished(out);
    Tick(0.02f, 200);
    TurnLayout back = LayoutNow();
    // The layout was read while coin 0 was pocketed, so the mark has to be cleared by hand.
    back.coins[0].isPocketed = false;
    back.coins[0].pos = {0.0f, -1.0f};
    scene.board->SetTurnFinished(back);
    // Its way back starts at the local player's display (its type is the local one).
    const Vector3 display = camera->ScreenToWorldPoint({60, 60, 10});
    // No frame has passed since the result, so the coin must be put at the display at once and not
    // on the next tick.
    EXPECT_NEAR(CoinAt(0)->transform().position().x, display.x, 0.02f);
    Tick(0.02f, 200);
    EXPECT_NEAR(CoinAt(0)->transform().position().y, -1.0f, 0.02f);
    // The same result again finds the coin already in play on the board. A jump back to the
    // display would show right away, as no frame passes before the check.
    scene.board->SetTurnFinished(back);
    EXPECT_NEAR(CoinAt(0)->transform().position().y, -1.0f, 0.02f) << "not again";
    scene.board->OnTurnChange(table);
    Tick(0.02f, 2);
    EXPECT_FALSE(CoinAt(0)->Body()->GetCollider()->IsTrigger()) << "in play again";
}

TEST_F(BoardManagerTest, SeedOfOneHalfTurnsTheLayoutAQuarterRound) {
    StartBoard();
    const Vector2 before = CoinAt(0)->transform().position().xy();
    scene.board->SetCoinsRandomRotation(0.5f);
    scene.board->OnTurnChange(table);
    const Vector2 after = CoinAt(0)->transform().position().xy();
    // A quarter turn against the clock takes (x, y) to (-y, x), so a coin at (1, 0) would land at
    // (0, 1).
    EXPECT_NEAR(after.x, -before.y, 1e-4f);
    EXPECT_NEAR(after.y, before.x, 1e-4f);
    Tick(0.02f, 5);
    // The physics bodies need frames to take over the new places. If they kept the old ones, coins
    // would collide where they are not drawn.
    EXPECT_NEAR(CoinAt(0)->Body()->Body()->Position().x, -before.y, 1e-4f) << "the bodies followed";
}

TEST_F(BoardManagerTest, FreeReturnSpotsAreThoseNoSolidPieceCovers) {
    StartBoard();
    // The pack covers the centre and the inner return spots at the start.
    auto spots = scene.board->GetSpawnPoses();
    EXPECT_TRUE(std::find(spots.begin(), spots.end(), CoinVector2(0, 0)) == spots.end());
    TurnLayout layout = LayoutNow();
    for (auto& c : layout.coins) {
        // A coin at (0.2, 0.3) goes to (1.0, 0.6). Scaling cannot move a piece off the exact
        // centre, which is why the queen gets a place of her own below.
        c.pos = {c.pos.x * 5.0f, c.pos.y * 2.0f};  // spread the pack away from the centre
    }
    layout.coins.push_back(scene.board->redCoin->GetCoinObj());
    layout.coins.back().pos = {2.5f, 2.0f};
    scene.board->SetTurnFinished(layout);
    Tick(0.02f, 200);
    scene.board->OnTurnChange(table);
    // Pieces count as cover only when solid, so the spots are asked for again after the turn
    // change and two frames.
    Tick(0.02f, 2);
    spots = scene.board->GetSpawnPoses();
    EXPECT_TRUE(std::find(spots.begin(), spots.end(), CoinVector2(0, 0)) != spots.end());
}

TEST_F(BoardManagerTest, FreestyleUsesItsOwnSpotsAndMarkings) {
    table.gameType = "freestyle_regular";
    StartBoard();
    EXPECT_EQ(scene.board->Markings->sprite, "Star");
    EXPECT_EQ(scene.board->coins.size(), 19u);
    // The freestyle coins hang under their own parent, so CoinAt must already give one of that
    // set.
    EXPECT_EQ(CoinAt(0)->transform().parent(), &scene.board->freeStyleCoinsParent->transform());
    // This name also begins with "freestyle" but gets the classic board, so the prefix alone does
    // not decide. The second start also shows that the markings change back.
    table.gameType = "freestyle_bo3";
    StartBoard();
    EXPECT_EQ(scene.board->Markings->sprite, "Circle") << "classic layout and markings";
}

}  // namespace
}  // namespace Korvell::Games::Carrom
