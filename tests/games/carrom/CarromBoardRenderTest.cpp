// The board scene drawn offscreen by the generic view and read back at a few places.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "engine/view/View.h"
#include "engine/view/ViewTestSupport.h"
#include "engine/view/art/GameArt.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/scene/CarromBoardLayout.h"
#include "games/carrom/scene/CarromBoardSceneBuilder.h"
#include "games/carrom/striker/CarromStriker.h"
#include "games/carrom/striker/StrikerManager.h"
#include "games/carrom/view/CarromBoardView.h"
#include "games/carrom/view/CarromSpriteArt.h"

namespace Korvell::Games::Carrom {
namespace {

using Engine::Vector3;
using L = CarromBoardLayout;
using View::Testing::Png;
using View::Testing::Rgb;

// Each test shoots the board from one side. Shoot keeps the places of a few pieces in world units,
// and the test then looks up their pixels in the picture.
class CarromBoardRenderTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Platform::screen().SetSize(540, 960);
        // The art is shared by the whole process, so it is set before a view draws and taken away
        // again in TearDown, where it would otherwise stay for later tests.
        View::GameArt::Use(CarromSpriteArt::Shared());
    }
    void TearDown() override {
        std::error_code ec;
        // The error code form does not throw, so a file that was never written cannot upset the
        // cleanup.
        std::filesystem::remove(path, ec);
        View::GameArt::Use(nullptr);
        EngineFixture::TearDown();
    }
    std::unique_ptr<Png> Shoot(PlayerSide side) {
        CarromBoardScene scene = CarromBoardSceneBuilder::Build();
        auto* view = scene.root->AddComponent<CarromBoardView>();
        // The view component needs both the board to draw and the side to show it from before the
        // first frame runs.
        view->board = scene.board;
        view->side = side;
        BoardTable table;
        table.gameType = "classic_regular";
        table.localPlayerName = table.activePlayer = "Asha";
        // The local player's seat follows the side, so the striker's baseline and the way the
        // board is shown agree.
        table.seats = {{"Asha", static_cast<int>(side)}};
        scene.board->SetupCoins(table);
        scene.board->OnTurnChange(table);
        scene.strikerManager->SetTurn(table);
        // 1.2 seconds for coins and striker to settle before their places are noted.
        Tick(0.02f, 60);
        // No tick follows between noting these places and taking the picture, so they match what
        // is drawn.
        striker = scene.striker->transform().position();
        queen = scene.board->redCoin->transform().position();
        white = scene.board->coins[0]->transform().position();
        // The first nine entries are white, so entry 9 is the first black coin.
        black = scene.board->coins[9]->transform().position();
        std::string error;
        View::ViewConfig config;
        config.width = 540;
        config.height = 960;
        auto v = View::View::Open(View::View::Mode::Offscreen, config, &error);
        EXPECT_NE(v, nullptr) << error;
        // One file per test: ctest runs the tests of this file in parallel processes.
        path = View::Testing::TempPng(std::string("carrom_board_") +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        EXPECT_TRUE(v->SaveScreenshot(path, &error)) << error;
        return std::make_unique<Png>(path);
    }
    // Uses the picture's own size, so the lookup stays right if the size in Shoot is changed.
    Rgb At(const Png& png, Vector3 world) const {
        return png.At(View::Testing::WorldToView(world, png.width(), png.height()));
    }

    std::string path;
    Vector3 striker, queen, white, black;
};

TEST_F(CarromBoardRenderTest, BoardCoinsQueenStrikerAndPocketsShowInTheirColours) {
    const auto png = Shoot(PlayerSide::Bottom);
    ASSERT_TRUE(png->ok());
    const Rgb wood = At(*png, {1.5f, 1.0f, 0});
    // Wood is told by red well above blue. Limits like this, instead of exact colours, leave room
    // for shading and smoothed edges.
    EXPECT_GT(wood.r, wood.b + 60) << "board surface";
    const Rgb pocket = At(*png, {L::kHalf - L::kPocketInset, L::kHalf - L::kPocketInset, 0});
    // The pocket's middle lies kPocketInset in from both edges of the corner, and must be nearly
    // black there.
    EXPECT_LT(pocket.Brightness(), 40);
    const Rgb q = At(*png, queen);
    EXPECT_GT(q.r, 150);
    EXPECT_LT(q.g, 80);
    EXPECT_GT(At(*png, white).Brightness(), 200);
    EXPECT_LT(At(*png, black).Brightness(), 50);
    // Beside the centre, where the aim arrow's tip sits while the pull is zero.
    const Rgb s = At(*png, striker + Vector3{0.12f, 0, 0});
    EXPECT_GT(s.b, s.r + 60) << "striker";
    // The Bottom player's striker is drawn in the lower half of the picture.
    EXPECT_GT(View::Testing::WorldToView(striker, 540, 960).y, 480.0f);
}

TEST_F(CarromBoardRenderTest, TopSideSeesItsBaselineAtTheBottom) {
    const auto png = Shoot(PlayerSide::Top);
    ASSERT_TRUE(png->ok());
    // The world itself is not turned for the Top player: the striker keeps a positive y, and only
    // the picture brings it to the lower half, where y grows downwards past 480.
    EXPECT_GT(striker.y, 0.0f) << "the Top striker sits on the upper baseline in the world";
    EXPECT_GT(View::Testing::WorldToView(striker, 540, 960).y, 480.0f) << "and at the bottom of the picture";
    // Beside the centre, where the aim arrow's tip sits while the pull is zero.
    const Rgb s = At(*png, striker + Vector3{0.12f, 0, 0});
    EXPECT_GT(s.b, s.r + 60);
}

}  // namespace
}  // namespace Korvell::Games::Carrom
