// The table screen as the view draws it, driven by a real game manager (no server):
// panels placed by the local colour, the roll button and its tap, the popup and its
// button.
#include "games/ludo/view/LudoTableView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/overlay/OverlayMessage.h"
#include "common/popups/GenericPopup.h"
#include "engine/input/Input.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"
#include "games/ludo/api/LudoApiManager.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/LudoBoardSceneBuilder.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/ui/screen/LudoScreenSceneBuilder.h"

namespace Korvell::Games::Ludo {
namespace {

// Runs a LudoGameManager with the table view installed over its screen, then checks the panels and
// the graphics in the UI draw list. SetUp builds the scene, StartMatch feeds it a table and one
// turn message, and ticks pass before results are read. Taps are injected at the centre of a
// graphic as it is drawn, so they pass through the real input path. The ui, manager and view
// pointers belong to the current scene, and a new SetUp replaces them.
class LudoTableViewTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Sets the portrait size before any screen is built; the tests later use half of 1920 to
        // tell the bottom row from the top.
        Engine::Platform::screen().SetSize(1080, 1920);
        LudoBuildConfig config;
        config.apiURL = "http://rest.test/api/";
        config.socketURL = "ws://127.0.0.1:1/ludo";
        LudoEnvConfig::activeConfig = config;
        // This transport drops every request and calls neither callback, so no API answer reaches
        // the game during a test.
        LudoApiManager::Instance().SetTransport(
            [](const std::string&, const std::string&, const auto&, auto, auto) {});
        Common::MainThreadDispatcher::CreateInScene();
        Common::OverlayMessage::CreateInScene();
        BoardManager* board = LudoBoardSceneBuilder::Build();
        ui = LudoScreenSceneBuilder::BuildWithPopups(board, nullptr);
        manager = Engine::GameObject::Create("LudoGameManager")->AddComponent<LudoGameManager>();
        manager->uiManager = ui;
        manager->boardManager = board;
        // The view is installed after the manager has its screen and board, and one tick passes
        // before a test uses them.
        view = LudoTableView::Install();
        Tick();
    }
    void TearDown() override {
        // The manager goes first, with a tick to let that take effect, while the table data,
        // transport and config it was set up with are still in place.
        Engine::GameObject::Destroy(&manager->gameObject());
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        LudoApiManager::Instance().SetTransport({});
        LudoEnvConfig::activeConfig.reset();
        EngineFixture::TearDown();
    }
    // Two players: alice (local, `selfColour`) and bob (`otherColour`); alice's turn.
    void StartMatch(const char* selfColour, const char* otherColour) {
        Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "G1";
        table.gameDefinition.gameType = "speed_regular";
        table.gameDefinition.players = 2;
        table.gameDefinition.player_count = 2;
        table.gamePlayer.playerName = "alice";
        table.gamePlayer.assignedPawnType = selfColour;
        const char* colours[] = {selfColour, otherColour};
        const char* names[] = {"alice", "bob"};
        std::vector<Player> players;
        for (int i = 0; i < 2; ++i) {
            Seat seat;
            seat.playerName = names[i];
            seat.assignedPawnType = colours[i];
            // The index follows the colour, not the loop counter, so bob as green gets green's
            // index rather than 1. Player and seat must carry the same index.
            seat.playerIndex = static_cast<int>(ParsePawnType(colours[i]));
            table.seats.push_back(seat);
            Player player;
            player.playerName = names[i];
            player.playerIndex = seat.playerIndex;
            player.assignedPawnType = colours[i];
            // Alice gets 3 skips and bob 2, so the two players' records differ.
            player.remainingSkips = 3 - i;
            for (int id = 0; id < 4; ++id) {
                PawnInfo pawn;
                pawn.id = id;
                pawn.color = colours[i];
                // Current and target are equal, so the turn message asks for no pawn movement. The
                // colour's index also picks the start cell.
                pawn.currentIndex = pawn.targetIndex =
                    BoardIndexProvider::PawnStartIndex[static_cast<std::size_t>(seat.playerIndex)];
                player.pawns.push_back(pawn);
            }
            players.push_back(player);
        }
        manager->Initialize(table);
        // From here on the calls take the table held by the container, not the local one, so the
        // seats are set on it before they are arranged. A failed assertion leaves StartMatch only,
        // not the test that called it.
        auto live = ApplicationContainer::Instance().GetTable(manager->tableName());
        ASSERT_NE(live, nullptr);
        live->seats = table.seats;
        manager->ArrangeSeatsOnTable(*live);
        manager->StartGame(*live, false);
        // Naming alice, the local player, as active is what the tests rely on for the mark on
        // panel 0 and for a roll button that can be tapped.
        TurnChangeBroadcastData turn;
        turn.turnId = 1;
        turn.activePlayer = "alice";
        turn.players = players;
        manager->TurnChange(*live, turn);
        Tick(0.02f, 3);
    }
    // The named graphic as the view draws it (shown, with a rectangle), if any.
    static const Engine::Graphic* Shown(const std::string& name) {
        // Takes the first match in draw order and skips graphics of zero width. A null result
        // therefore means either that no such graphic is in the list or that it has no visible
        // width.
        for (Engine::Graphic* g : Engine::UIRaycaster::GraphicsInDrawOrder()) {
            if (g->gameObject().name() == name && g->ScreenRect().width > 0) {
                return g;
            }
        }
        return nullptr;
    }
    static Engine::Vector2 CentreOf(const std::string& name) {
        for (Engine::Graphic* g : Engine::UIRaycaster::GraphicsInDrawOrder()) {
            if (g->gameObject().name() == name && g->ScreenRect().width > 0) {
                return g->ScreenRect().center();
            }
        }
        // Marks a graphic that was not found. The point lies off the screen, so a tap there hits
        // nothing, and a check for a positive x tells it from a real centre.
        return {-1, -1};
    }

    GamePlayUIManager* ui = nullptr;
    LudoGameManager* manager = nullptr;
    LudoTableView* view = nullptr;
};

// The expected panel is the number of steps from the local colour to the other one in the order
// blue, red, green, yellow. Red to green is one step, so bob sits in panel 1; yellow to red wraps
// round and takes two, so he sits in panel 2. The local player is in panel 0 whatever the colour.
TEST_F(LudoTableViewTest, PanelsSitByTheLocalColourAndTheActivePlayersPanelIsMarked) {
    struct Case {
        const char* self;
        const char* other;
        int otherPanel;
    };
    for (const Case& c : {Case{"blue", "green", 2}, Case{"green", "blue", 2}, Case{"red", "green", 1},
                          Case{"yellow", "red", 2}}) {
        SCOPED_TRACE(std::string(c.self) + " vs " + c.other);
        // Each case needs a fresh scene. SetUp has already run once before the test body, so the
        // pair starts with TearDown, and the last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        StartMatch(c.self, c.other);
        EXPECT_EQ(view->panelName(0), "alice");
        EXPECT_EQ(view->panelName(c.otherPanel), "bob");
        EXPECT_TRUE(view->panelActive(0));
        EXPECT_FALSE(view->panelActive(c.otherPanel));
        for (int p = 0; p < 4; ++p) {
            if (p != 0 && p != c.otherPanel) {
                // Panels without a player must show an empty name, not one left from an earlier
                // seat.
                EXPECT_EQ(view->panelName(p), "") << "panel " << p;
            }
        }
    }
}

TEST_F(LudoTableViewTest, TappingTheRollButtonRollsAndTheLocalPanelSitsBesideIt) {
    StartMatch("blue", "green");
    ASSERT_TRUE(ui->CanRoll()) << "the local player should be able to roll";
    // The centre is read once and kept, so the second tap lands on the same spot even if the
    // button has gone by then.
    const Engine::Vector2 roll = CentreOf("RollDiceButton");
    ASSERT_GT(roll.x, 0.0f) << "no roll button shown";
    // The roll button and the local panel are on the bottom row.
    EXPECT_LT(roll.y, 1920.0f / 2);
    // Screen y grows upwards, so values under 960 are in the lower half. Panel 2 must be in the
    // upper half.
    EXPECT_LT(CentreOf("PlayerPanel0").y, 1920.0f / 2);
    EXPECT_GT(CentreOf("PlayerPanel2").y, 1920.0f / 2);
    int sent = 0;
    // A counter takes the place of the roll callback, so the test sees how often a tap gets
    // through.
    ui->onRollDice = [&sent] { ++sent; };
    Engine::Input::InjectTap(0, roll);
    Tick(0.02f, 2);
    EXPECT_EQ(sent, 1) << "the tap did not reach the roll button";
    // The first tap uses up the roll. This is the state that must keep the second tap from being
    // counted.
    EXPECT_FALSE(ui->CanRoll());
    Engine::Input::InjectTap(0, roll);
    Tick(0.02f, 2);
    EXPECT_EQ(sent, 1) << "a second tap rolled again";
}

TEST_F(LudoTableViewTest, ThePopupShowsTheScreensTextsAndItsButtonRunsTheAction) {
    StartMatch("blue", "green");
    int pressed = 0;
    UI::LudoGenericPopup* popup =
        UI::LudoGenericPopup::Build("Connection lost", "Trying to reconnect.", false);
    popup->SetYesButton("Leave", [&] { ++pressed; })->ShowPopup(true);
    Tick();
    // The cast gives null both when nothing named Title is shown and when that graphic is not a
    // text, so the assertion covers both before the pointer is used.
    const auto* title = dynamic_cast<const Engine::Text*>(Shown("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Connection lost");
    const auto* message = dynamic_cast<const Engine::Text*>(Shown("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "Trying to reconnect.");
    // One popup on screen: its template stays hidden.
    int titles = 0;
    // Counts by text rather than by name, so a second copy of the popup would be found under any
    // object name.
    for (Engine::Graphic* g : Engine::UIRaycaster::GraphicsInDrawOrder()) {
        const auto* t = dynamic_cast<const Engine::Text*>(g);
        titles += t != nullptr && t->text == "Connection lost" && g->ScreenRect().width > 0 ? 1 : 0;
    }
    EXPECT_EQ(titles, 1);
    EXPECT_TRUE(manager->IsPopupOpen());
    // The tap goes through the input system instead of calling the button, so it also proves that
    // nothing covers the button.
    Engine::Input::InjectTap(0, CentreOf("YesButton"));
    Tick(0.02f, 2);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(manager->IsPopupOpen());
    EXPECT_EQ(Shown("Title"), nullptr) << "the popup stays on screen after it closed";
}

}  // namespace
}  // namespace Korvell::Games::Ludo
