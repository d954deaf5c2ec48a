// The Ludo board scene as the view draws it: an offscreen render of a real board (built
// by the board's scene builder, pawns placed by the board manager) read back from PNG.
#include "games/ludo/view/LudoBoardView.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/support/EngineFixture.h"
#include "engine/view/View.h"
#include "engine/view/ViewTestSupport.h"
#include "engine/view/art/GameArt.h"
#include "games/ludo/board/BoardCell.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardInputManager.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/LudoBoardSceneBuilder.h"
#include "games/ludo/board/Pawn.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "games/ludo/view/LudoSpriteArt.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using View::Testing::Classify;
using View::Testing::Hue;
using BIP = BoardIndexProvider;

// One index links these three arrays, the seats and, through a cast, PawnType: 1 is red, "bob" and
// Hue::Red. Reordering one array alone would make the tests compare the wrong colours.
constexpr std::array<const char*, 4> kColours = {"blue", "red", "green", "yellow"};
constexpr std::array<const char*, 4> kNames = {"ann", "bob", "cat", "dan"};
constexpr std::array<Hue, 4> kHues = {Hue::Blue, Hue::Red, Hue::Green, Hue::Yellow};
// Half of the 1080 x 1920 screen set in SetUp, so the picture keeps the same proportions. At()
// converts with this size too, and so must match the picture it is used on.
constexpr int kW = 540;
constexpr int kH = 960;

// Current and target cell are equal, so the record describes a pawn at rest. `colour` must be 0 to
// 3, as it indexes the array unchecked.
PawnInfo Rec(int colour, int id, int cell) {
    PawnInfo p;
    p.id = id;
    p.color = kColours[static_cast<std::size_t>(colour)];
    p.currentIndex = cell;
    p.targetIndex = cell;
    return p;
}

class LudoBoardViewTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Platform::screen().SetSize(1080, 1920);
        // Board indexes, input flag, popup hook and art are static, so each test sets them itself
        // instead of inheriting what an earlier one left.
        BIP::Reset();
        BoardInputManager::isInputActive = true;
        BoardCell::isPopupOpen = nullptr;
        View::GameArt::Use(LudoSpriteArt::Shared());
    }
    void TearDown() override {
        // The view goes first, while the art and the engine it draws with are still in place.
        view.reset();
        std::error_code ec;
        // The picture is deleted unless the variable's value starts with 1. The error code
        // overload keeps a missing file, as in a test that failed before its shot, from throwing.
        if (const char* keep = std::getenv("KORVELL_VIEW_TEST_KEEP"); keep == nullptr || *keep != '1') {
            std::filesystem::remove(path, ec);
        }
        BIP::Reset();
        Pawn::selfPawnType = PawnType::none;
        View::GameArt::Use(nullptr);
        EngineFixture::TearDown();
    }
    // A classic four-player table seen by `self`, every pawn in its yard except `placed`.
    void Start(int self, const std::vector<PawnInfo>& placed = {}) {
        table.gameDefinition.gameType = "classic_regular";
        table.gameDefinition.player_count = 4;
        // `self` picks the local player by the shared index: Start(1) makes bob, with the red
        // pawns, the local player.
        table.gamePlayer.playerName = kNames[static_cast<std::size_t>(self)];
        table.gamePlayer.assignedPawnType = kColours[static_cast<std::size_t>(self)];
        table.noOfPawnsToBeKeptInBase = 4;
        for (int c = 0; c < 4; ++c) {
            Seat s;
            s.playerName = kNames[static_cast<std::size_t>(c)];
            s.assignedPawnType = kColours[static_cast<std::size_t>(c)];
            s.playerIndex = c;
            table.seats.push_back(s);
        }
        GameObject()->AddComponent<LudoBoardView>();
        // The order matters: the board is built, then set up for the table, then given its seats,
        // and only after that does the turn message bring the pawns' positions.
        board = LudoBoardSceneBuilder::Build();
        board->SetupBoard(table);
        board->ArrangeSeatsOnBoard(table);
        TurnChangeBroadcastData turn;
        turn.turnId = 1;
        turn.activePlayer = kNames[static_cast<std::size_t>(self)];
        for (int c = 0; c < 4; ++c) {
            Player p;
            p.playerIndex = c;
            p.playerName = kNames[static_cast<std::size_t>(c)];
            p.assignedPawnType = kColours[static_cast<std::size_t>(c)];
            for (int id = 0; id < 4; ++id) {
                p.pawns.push_back(Rec(c, id, BIP::PawnBaseIndex));
            }
            // Each player starts with four yard records, and a placed record of the same colour
            // then replaces the one in the slot of its id. Rec(0, 0, cell) moves ann's pawn 0 and
            // leaves 1 to 3 in the yard. Ids must be 0 to 3.
            for (const PawnInfo& o : placed) {
                if (o.color == p.assignedPawnType) {
                    p.pawns[static_cast<std::size_t>(o.id)] = o;
                }
            }
            turn.players.push_back(p);
        }
        board->OnTurnChange(turn);
        Tick(1.0f / 60.0f, 3);
    }
    Engine::GameObject* GameObject() { return Engine::GameObject::Create("View"); }
    // Opens an offscreen view, saves one frame as PNG and reads it back. Failures are EXPECTs
    // because gtest's ASSERTs cannot be used in a function that returns a value. `path` remembers
    // the latest picture alone, and that is the one TearDown deletes, so a test takes a single
    // shot.
    std::unique_ptr<View::Testing::Png> Shoot(const std::string& name) {
        View::ViewConfig config;
        config.width = kW;
        config.height = kH;
        std::string error;
        view = View::View::Open(View::View::Mode::Offscreen, config, &error);
        EXPECT_NE(view, nullptr) << error;
        path = View::Testing::TempPng("ludo_" + name);
        EXPECT_TRUE(view && view->SaveScreenshot(path, &error)) << error;
        return std::make_unique<View::Testing::Png>(path);
    }
    Vector2 At(Vector3 world) const { return View::Testing::WorldToView(world, kW, kH); }
    // Between a pawn's body and its edge (a quarter to a half of its size out from its
    // centre) lies a white rim; a yard place or a cell without the pawn has none there.
    bool HasWhiteRim(const View::Testing::Png& png, const Pawn& pawn) const {
        // The pawn's drawn size in pixels is its sprite size, times its scale in the scene, times
        // the pixels per world unit, which is measured by projecting two points one unit apart.
        const Vector2 p = At(pawn.transform().position());
        const float size = LudoBoardView::kPawnSize * pawn.SpriteHolder()->transform().lossyScale().x *
                           (At({1, 0, 0}) - At({0, 0, 0})).magnitude();
        // Walks down from the centre pixel by pixel. For a pawn 40 pixels wide it looks from 10 to
        // about 18 pixels out, and one matching pixel is enough.
        for (float d = 0.25f * size; d <= 0.45f * size; d += 1.0f) {
            const View::Testing::Rgb c = png.At(p + Vector2{0, d});
            // Both tests are needed: a bright pixel of the pawn's own colour is not neutral, and a
            // dark grey one is not bright enough.
            if (c.Brightness() > 200 && Classify(c) == Hue::Neutral) {
                return true;
            }
        }
        return false;
    }

    Table table;
    BoardManager* board = nullptr;
    std::unique_ptr<View::View> view;
    std::string path;
};

TEST_F(LudoBoardViewTest, PawnsOnPathCellsShowInTheirColoursWhereTheServerPutThem) {
    // Each colour's pawn 0 four cells along its own path (white ring cells).
    std::vector<PawnInfo> placed;
    for (int c = 0; c < 4; ++c) {
        placed.push_back(Rec(c, 0, BIP::PawnStartIndex[static_cast<std::size_t>(c)] + 4));
    }
    Start(0, placed);
    ASSERT_NE(Engine::Camera::main(), nullptr) << "no camera for the board";
    const auto png = Shoot("path");
    ASSERT_TRUE(png->ok());
    EXPECT_EQ(png->width(), kW);
    EXPECT_EQ(png->height(), kH);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(kColours[static_cast<std::size_t>(c)]);
        const Pawn* pawn = board->FindPawn(static_cast<PawnType>(c), 0);
        ASSERT_NE(pawn, nullptr);
        // The expected place comes from the record's cell index, not from the pawn, so a pawn that
        // went to the wrong cell cannot confirm itself.
        const Vector3 cell = BIP::GetCellPosition(placed[static_cast<std::size_t>(c)].currentIndex,
                                                  static_cast<PawnType>(c), 0);
        EXPECT_NEAR(pawn->transform().position().x, cell.x, 1e-3f);
        // Samples on both sides of the cell's centre have to show the colour, so a pawn drawn well
        // off to one side fails.
        EXPECT_EQ(Classify(png->At(At(cell) + Vector2{6, 0})), kHues[static_cast<std::size_t>(c)]);
        EXPECT_EQ(Classify(png->At(At(cell) + Vector2{-6, 2})), kHues[static_cast<std::size_t>(c)]);
    }
    // The whole board fits the portrait width.
    const Vector2 left = At({-7.5f * 0.58f, 0, 0});
    // The two edges lie 4.35 world units either side of the centre. Both must fall inside the 540
    // pixels, and the distance between them must exceed 459, so a board drawn too small fails as
    // well.
    const Vector2 right = At({7.5f * 0.58f, 0, 0});
    EXPECT_GT(left.x, 0.0f);
    EXPECT_LT(right.x, static_cast<float>(kW));
    EXPECT_GT(right.x - left.x, kW * 0.85f);
}

TEST_F(LudoBoardViewTest, TheLocalColoursYardIsAtTheBottomLeftWithItsPawnsDrawnInIt) {
    Start(1);  // red
    const auto png = Shoot("red_seat");
    // The lower-left corner of the board (just inside its frame) is red's yard.
    const Vector2 corner{0.06f * kW, kH * 0.5f + 0.44f * kW};
    // Picture y grows downwards, so the point, about (32, 718), is near the left edge and below
    // the middle at 480.
    EXPECT_EQ(Classify(png->At(corner)), Hue::Red);
    for (int id = 0; id < 4; ++id) {
        const Pawn* pawn = board->FindPawn(PawnType::red, id);
        ASSERT_NE(pawn, nullptr);
        const Vector2 p = At(pawn->transform().position());
        // Left of 270 and below 480 is the lower-left quarter of the picture.
        EXPECT_LT(p.x, kW * 0.5f);
        EXPECT_GT(p.y, kH * 0.5f);
        // A pawn has a white rim inside its coloured edge; an empty yard place does not.
        EXPECT_TRUE(HasWhiteRim(*png, *pawn)) << "pawn " << id;
    }
}

TEST_F(LudoBoardViewTest, HiddenPawnsAreNotDrawnAndTappableCellsAreMarked) {
    Start(0);
    board->ShowPawns(false);
    DiceRolledBroadcastData roll;
    // The roll names the local player and the turn number that Start announced, so it belongs to
    // the turn in progress.
    roll.activePlayer = "ann";
    roll.turnId = 1;
    roll.rolledNumber = 6;
    roll.movablePawns = {Rec(0, 2, BIP::PawnBaseIndex)};
    board->OnDiceRolled(roll);
    Tick(1.0f / 60.0f, 2);

    const Pawn* pawn = board->FindPawn(PawnType::blue, 2);
    // Hiding the pawns does not remove them: the board must still find this one.
    ASSERT_NE(pawn, nullptr);
    std::vector<const BoardCell*> marked;
    for (BoardCell* cell : Engine::SceneManager::FindObjectsOfType<BoardCell>()) {
        const auto* s = cell->gameObject().GetComponent<Engine::SpriteRenderer>();
        const bool drawn = s != nullptr && s->isActiveAndEnabled() && s->sprite == "LudoHighlight";
        // Compares in both directions: a marked cell that takes no tap fails, and so does a
        // tappable cell without a mark.
        EXPECT_EQ(drawn, cell->IsInputEnabled()) << cell->gameObject().name();
        if (drawn) {
            marked.push_back(cell);
        }
    }
    // Needed beside the comparison above, which would also hold if no cell were marked and none
    // took input.
    EXPECT_FALSE(marked.empty()) << "the movable pawn's cell is not marked";

    const auto png = Shoot("hidden");
    // The pawns keep their positions while hidden, so the same rim search can be run there. The
    // yard test shows that it does find the rim of a drawn pawn, which gives its failure here a
    // meaning.
    for (int c = 0; c < 4; ++c) {
        EXPECT_FALSE(HasWhiteRim(*png, *board->FindPawn(static_cast<PawnType>(c), 0)))
            << "a hidden pawn was drawn";
    }
}

}  // namespace
}  // namespace Korvell::Games::Ludo
