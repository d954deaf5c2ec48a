// A Pool table mid-match with its screen, drawn offscreen by the generic view in
// landscape and read back: the cloth and balls on the table, both player panels with
// their names' rows of balls, the prize box and the info line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PoolScreenFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/View.h"
#include "engine/view/ViewConfig.h"
#include "engine/view/ViewTestSupport.h"
#include "engine/view/art/GameArt.h"
#include "games/pool/game/PoolTableInstaller.h"
#include "games/pool/launcher/PoolLauncher.h"
#include "games/pool/launcher/PoolScene.h"
#include "games/pool/scene/PoolTableScene.h"
#include "games/pool/table/PoolTable.h"
#include "games/pool/view/PoolTableView.h"

namespace Korvell::Games::Pool::Testing {
namespace {

using View::Testing::Png;
using View::Testing::Rgb;

class PoolScreenRenderTest : public PoolScreenFixture {
  protected:
    void TearDown() override {
        const char* keep = std::getenv("KORVELL_VIEW_TEST_KEEP");
        if (keep == nullptr || *keep != '1') {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
        View::GameArt::Use(nullptr);
        PoolScreenFixture::TearDown();
    }
    // The centre of a UI element in the picture (top-left origin).
    static Engine::Vector2 CentreOf(Engine::GameObject& object) {
        const Engine::Rect r = object.GetComponent<Engine::RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, 1080.0f - (r.y + r.height * 0.5f)};
    }
    std::string path;
};

TEST_F(PoolScreenRenderTest, AMatchInProgressShowsTableBallsAndBothPanels) {
    // The scene as a launch builds it, set up as a match at its fourth turn.
    Engine::GameObject* launcherObject = Engine::GameObject::Create("PoolLauncher");
    launcherObject->SetActive(false);
    auto* launcher = launcherObject->AddComponent<PoolLauncher>();
    PoolTableInstaller::Build(*launcher, {});
    PoolScene::BuildTableScreen(*launcher);
    manager = launcher->gameManager;
    ui = dynamic_cast<GamePlayUIManager*>(manager->uiManager);
    ASSERT_NE(ui, nullptr);
    PoolTableScene::StartVariant(manager->tableManger->objects, "classic_regular");
    table.isRealTable = true;
    table.gameDefinition.gameType = "classic_regular";
    table.gameDefinition.gameId = "P-7";
    table.gameDefinition.winAmount = 100;
    table.gamePlayer.playerName = kLocal;
    table.seats = {{kLocal, ""}, {kOpponent, ""}};
    manager->InitializePracticeTable(table);
    Tick();
    ui->SetGameInfo(table.gameDefinition);
    ui->StartGame(table.seats, table.gamePlayer);
    Score own = ScoreOf(kLocal);
    own.assignedBall = "solid";
    Score other = ScoreOf(kOpponent);
    other.assignedBall = "stripe";
    other.pocketedBalls = {Pocketed(9)};
    ui->UpdateScore(table, {own, other});
    Turn(kOpponent, 4);
    ui->SetPlayerTimer(table, 20.0f, 30);
    PoolTableView::Install();
    Tick(0.02f, 3);

    std::string error;
    View::ViewConfig config;
    config.width = 1920;
    config.height = 1080;
    auto view = View::View::Open(View::View::Mode::Offscreen, config, &error);
    ASSERT_NE(view, nullptr) << error;
    path = View::Testing::TempPng("pool_screen_mid_match");
    ASSERT_TRUE(view->SaveScreenshot(path, &error)) << error;
    const Png png(path);
    ASSERT_TRUE(png.ok());

    // The cloth between the head string and the lower side pocket.
    const Rgb cloth = png.At(820, 780);
    EXPECT_GT(cloth.g, cloth.r + 40) << "green cloth";
    // Both panels: their dark background beside the names.
    for (GameplayUserDetails* panel : {ui->localPlayerUIDetails, ui->opponentPlayerUIDetails}) {
        const Engine::Vector2 at = CentreOf(panel->gameObject());
        const Rgb p = png.At(static_cast<int>(at.x), static_cast<int>(at.y) + 60);
        EXPECT_LT(p.Brightness(), 70) << "panel at " << at.x;
        EXPECT_GT(p.b, p.r) << "the panels' blue-grey";
    }
    // The local row starts with the yellow one, the opponent's with the ten (the nine is
    // pocketed): a blue band on white.
    const Engine::Vector2 one = CentreOf(ui->localPlayerUIDetails->pocketedBallsUI[0]->gameObject());
    const Rgb yellow = png.At(static_cast<int>(one.x) - 19, static_cast<int>(one.y));
    EXPECT_GT(yellow.r, 180);
    EXPECT_GT(yellow.g, 150);
    EXPECT_LT(yellow.b, 90);
    EXPECT_FALSE(ui->opponentPlayerUIDetails->pocketedBallsUI[0]->gameObject().activeSelf());
    const Engine::Vector2 ten = CentreOf(ui->opponentPlayerUIDetails->pocketedBallsUI[1]->gameObject());
    const Rgb band = png.At(static_cast<int>(ten.x) - 14, static_cast<int>(ten.y));
    EXPECT_GT(band.b, band.r + 40) << "ten's blue band";
    // The opponent's clock bar is up (a third gone: reddening), the local one is not; the
    // info line's dark box at the bottom.
    const Engine::Vector2 bar = CentreOf(ui->opponentPlayerUIDetails->turnTimer->gameObject());
    const Rgb clock = png.At(static_cast<int>(bar.x) - 100, static_cast<int>(bar.y));
    EXPECT_GT(clock.r, 240);
    EXPECT_LT(clock.g, 200);
    EXPECT_FALSE(ui->localPlayerUIDetails->turnTimer->gameObject().activeSelf());
    EXPECT_EQ(Info(), "Opponent's Turn.");
    const Engine::Vector2 line = CentreOf(*ui->gameInfoLine);
    EXPECT_LT(png.At(static_cast<int>(line.x) - 330, static_cast<int>(line.y)).Brightness(), 40);
}

}  // namespace
}  // namespace Korvell::Games::Pool::Testing
