// The table's themes on the real board: the board picture and every pawn follow the
// chosen theme, the stored theme dresses a board built later, and a theme unknown to
// the catalogue leaves the default look.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/LudoBoardSceneBuilder.h"
#include "games/ludo/board/Pawn.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/themes/LudoThemeCatalogue.h"
#include "games/ludo/themes/ThemeManager.h"
#include "games/ludo/ui/screen/LudoScreenSceneBuilder.h"

namespace Korvell::Games::Ludo::Themes {
namespace {

// The fixture creates only the ThemeManager. Each test builds its own board, so it can choose a
// theme before or after the board exists.
class TableThemeTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject::Create("ThemeManager")->AddComponent<ThemeManager>();
    }
    // Builds the scene and seats a two-player speed table on it. SetupBoard has to run before
    // FindPawn is used, because the tests read the pawns of a board that has been set up.
    BoardManager* BuildBoard() {
        BoardManager* board = LudoBoardSceneBuilder::Build();
        Table table;
        table.gamePlayer.playerName = "me";
        table.gameDefinition.gameType = "speed_regular";
        table.gameDefinition.players = 2;
        board->SetupBoard(table);
        return board;
    }
    // The board picture is not on the BoardManager's own object but on that object's parent, so
    // this relies on the hierarchy LudoBoardSceneBuilder makes.
    static std::string BoardSprite(BoardManager& board) {
        Engine::GameObject& root = board.transform().parent()->gameObject();
        return root.GetComponent<Engine::SpriteRenderer>()->sprite;
    }
};

TEST_F(TableThemeTest, BoardAndPawnsFollowTheChosenThemeIgnoringCase) {
    BoardManager* board = BuildBoard();
    EXPECT_EQ(BoardSprite(*board), "LudoBoard");
    EXPECT_EQ(board->FindPawn(PawnType::blue, 0)->CurrentSprite(), "PawnBlue");

    // The capital letter is deliberate: "Ocean" must find the entry whose sprites end in "_ocean",
    // so the suffix comes from the entry and not from the text passed in.
    ThemeManager::ChangeTheme("Ocean");
    EXPECT_EQ(BoardSprite(*board), "LudoBoard_ocean");
    EXPECT_EQ(board->FindPawn(PawnType::blue, 0)->CurrentSprite(), "PawnBlue_ocean");
    // Another colour and another index show that the change reaches pawns beyond the first blue
    // one.
    EXPECT_EQ(board->FindPawn(PawnType::yellow, 3)->CurrentSprite(), "PawnYellow_ocean");

    ThemeManager::ChangeTheme("default");
    EXPECT_EQ(BoardSprite(*board), "LudoBoard");
    EXPECT_EQ(board->FindPawn(PawnType::green, 2)->CurrentSprite(), "PawnGreen");
}

TEST_F(TableThemeTest, TheStoredThemeDressesABoardBuiltLater) {
    // No board exists yet, so nothing on it can hear this change; the board has to pick up the
    // current theme while it is being built.
    ThemeManager::ChangeTheme("royal");
    BoardManager* board = BuildBoard();
    EXPECT_EQ(BoardSprite(*board), "LudoBoard_royal");
    EXPECT_EQ(board->FindPawn(PawnType::red, 1)->CurrentSprite(), "PawnRed_royal");
}

TEST_F(TableThemeTest, AThemeWithoutEntriesShowsTheDefaultLook) {
    BoardManager* board = BuildBoard();
    ThemeManager::ChangeTheme("forest");
    // Coming from "forest" rather than from the start state, the unknown name must actively bring
    // back the default sprites.
    ThemeManager::ChangeTheme("no-such-theme");
    EXPECT_EQ(BoardSprite(*board), "LudoBoard");
    EXPECT_EQ(board->FindPawn(PawnType::blue, 0)->CurrentSprite(), "PawnBlue");
}

TEST_F(TableThemeTest, TheScreensButtonsAndFramesTakeTheThemesColours) {
    GamePlayUIManager* ui = LudoScreenSceneBuilder::Build(nullptr, nullptr, nullptr);
    // Takes the colour from the Image found through the given component, so buttons of different
    // kinds can share one check.
    auto colourOf = [](Engine::Component* c) { return c->GetComponent<Engine::Image>()->color; };
    const Engine::Color plainButton = colourOf(ui->SettingsButton);
    const Engine::Color plainClock = ui->GameTimerPopup->GetComponent<Engine::Image>()->color;
    EXPECT_EQ(plainButton, LudoThemeCatalogue::ScreenColour("default", ScreenPart::Button));

    ThemeManager::ChangeTheme("forest");
    EXPECT_EQ(colourOf(ui->SettingsButton), LudoThemeCatalogue::ScreenColour("forest", ScreenPart::Button));
    // The exit button is hidden until the match starts; shown later, it wears the theme.
    ui->EnableButtons(true, "speed_regular");
    EXPECT_EQ(colourOf(ui->exitButton), LudoThemeCatalogue::ScreenColour("forest", ScreenPart::Button));
    EXPECT_EQ(ui->GameTimerPopup->GetComponent<Engine::Image>()->color,
              LudoThemeCatalogue::ScreenColour("forest", ScreenPart::Frame));
    // The equality checks above would also pass if the catalogue held the same colours for both
    // themes; comparing with the colours read before the change proves that something visibly
    // changed.
    EXPECT_NE(colourOf(ui->SettingsButton), plainButton);
    EXPECT_NE(ui->GameTimerPopup->GetComponent<Engine::Image>()->color, plainClock);
}

}  // namespace
}  // namespace Korvell::Games::Ludo::Themes
