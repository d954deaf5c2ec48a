// The Ludo game manager in a scene with its table screen, over a recording REST
// transport: what the host receives (status events, close requests, the result
// record), what the REST service is asked, and what the screen shows.
#include "games/ludo/game/LudoGameManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <boost/json/parse.hpp>

#include <functional>
#include <string>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/overlay/OverlayMessage.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "engine/platform/Application.h"
#include "engine/platform/FixedReachability.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/ludo/api/LudoApiManager.h"
#include "games/ludo/board/BoardCell.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardInputManager.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/LudoBoardSceneBuilder.h"
#include "games/ludo/board/Pawn.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/FraudBroadcastData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/ui/screen/LudoScreenSceneBuilder.h"
#include "games/ludo/ui/screen/PlayerUI.h"
#include "games/ludo/ui/screen/ScoreTileManager.h"
#include "networking/websockets/ConnectionManager.h"

namespace Korvell::Games::Ludo {
namespace {

// One record sent to the host, flattened when it arrives. Fields the record does not carry stay
// empty, and a close request keeps its reason in message, the same place where a status event
// keeps its text.
struct HostRecord {
    std::string type;
    std::string eventName;
    std::string message;  // event_properties.message
    boost::json::object data;
};

// A REST request held open. Nothing is answered until a test calls ok or failed, so a test decides
// both the outcome and the moment of the answer.
struct PendingCall {
    std::string url;
    std::string body;
    LudoApiManager::Success ok;
    LudoApiManager::Failure failed;
};

class LudoGameManagerTest : public Engine::Testing::EngineFixture {
  protected:
    // The configuration, the transport and the record observer are in place before the manager
    // exists, so nothing it sends from its first frame on can escape the recording.
    void SetUp() override {
        EngineFixture::SetUp();
        LudoBuildConfig config;
        config.apiURL = "http://rest.test/api/";
        config.socketURL = "ws://127.0.0.1:1/ludo";
        LudoEnvConfig::activeConfig = config;
        // This lambda and the record observer capture the fixture by pointer, so TearDown has to
        // replace both before the fixture is gone.
        LudoApiManager::Instance().SetTransport(
            [this](const std::string& url, const std::string& body, const auto&, auto ok, auto failed) {
                // Storing the callbacks instead of running them leaves the request pending. The
                // index in calls is the order in which requests were made.
                calls.push_back({url, body, ok, failed});
            });
        Common::NativePlatformCommunicator::SetRecordObserver([this](const std::string& json, bool) {
            // Plain auto gives value its own object, which outlives the temporary that parse
            // returns. The at() calls below throw when a record lacks type or data, so a malformed
            // record cannot pass unnoticed.
            const auto value = boost::json::parse(json).as_object();
            HostRecord r;
            r.type = value.at("type").as_string().c_str();
            r.data = value.at("data").as_object();
            // Both look-ups are optional because not every record is an event. Without an
            // event_name the record is still kept, and Events() passes over it.
            if (const auto* name = r.data.if_contains("event_name"))
                r.eventName = name->as_string().c_str();
            if (const auto* props = r.data.if_contains("event_properties"))
                if (const auto* m = props->as_object().if_contains("message"))
                    r.message = m->as_string().c_str();
            records.push_back(std::move(r));
        });
        Common::MainThreadDispatcher::CreateInScene();
        overlay = Common::OverlayMessage::CreateInScene();
        ui = LudoScreenSceneBuilder::BuildWithPopups(nullptr, nullptr);
        manager = Engine::GameObject::Create("LudoGameManager")->AddComponent<LudoGameManager>();
        // The screen is attached before the first Tick, so the manager has its uiManager by the
        // time a frame runs.
        manager->uiManager = ui;
        Tick();
    }

    void TearDown() override {
        // The manager goes first and gets one more frame while the transport and the observer are
        // still valid. Clearing those earlier would leave it without them during its own
        // destruction.
        Engine::GameObject::Destroy(&manager->gameObject());
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        LudoApiManager::Instance().SetTransport({});
        Common::NativePlatformCommunicator::SetRecordObserver(nullptr);
        // The configuration is static and would otherwise carry over into the next test, including
        // any socket URL or cookie that a check-in wrote into it.
        LudoEnvConfig::activeConfig.reset();
        EngineFixture::TearDown();
    }

    // The cookie selects the launch path: a blank one makes Initialize send the check-in request,
    // any other text opens the channel directly. The lower-case player name matters to the tests
    // that compare names in another case.
    static Table MakeTable(const std::string& cookie = "") {
        Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "G1";
        table.gameDefinition.gameType = "speed_regular";
        table.gameDefinition.players = 2;
        table.gameDefinition.player_count = 2;
        table.gameDefinition.authToken = "tok-1";
        table.gameDefinition.awsAlbCookie = cookie;
        table.gamePlayer.playerName = "alice";
        table.gamePlayer.assignedPawnType = "blue";
        return table;
    }

    // Advances in frames of 0.05 s and stops at the first sum that is not below the target.
    // Rounding in the float sum can add a frame, so 0.9 s may run as 0.95 s; the tests therefore
    // keep a margin on both sides of a deadline.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Tick(0.05f);
    }

    // Names in order of arrival, repeats included. A close request carries an event name too,
    // CLOSE_CLIENT, so a list read after the closing delay contains it.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& r : records)
            if (!r.eventName.empty())
                out.push_back(r.eventName);
        return out;
    }
    std::string MessageOf(const std::string& eventName) const {
        for (const auto& r : records)
            if (r.eventName == eventName)
                return r.message;
        return "<none>";
    }
    // Selects by record type, not by event name. Comparing the whole list with a single reason
    // also proves that the close request was sent once.
    std::vector<std::string> CloseReasons() const {
        std::vector<std::string> out;
        for (const auto& r : records)
            if (r.type == "closeClient")
                out.push_back(r.message);
        return out;
    }
    // Looks the table up again on each call, under the manager's table name. Initialize must have
    // run first, since callers dereference the result without a check. Changes made through the
    // pointer are what the manager's next steps work on.
    std::shared_ptr<Table> Live() const {
        return ApplicationContainer::Instance().GetTable(manager->tableName());
    }
    // The manager's generic popup while it is on screen.
    UI::LudoGenericPopup* OpenPopup() const {
        UI::LudoGenericPopup* popup = manager->GenericPopup();
        return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
    }
    // Reads the turn from the animator state, that is, from what the player sees and not from the
    // table data. Panel 0 belongs to the local player.
    bool PanelHasTurn(int panel) const {
        const PlayerUI* p = ui->playerUIs[static_cast<std::size_t>(panel)];
        return p->activeAnim->IsInState("ActiveAnim");
    }

    // A started match whose check-in is still unanswered (no channel), so that the
    // reconnection steps can be driven one by one.
    void StartedWithoutChannel() {
        // The blank cookie leads to a check-in request, and leaving it unanswered is what keeps
        // the channel closed.
        manager->Initialize(MakeTable());
        // A failed assertion returns from this helper alone; the calling test would carry on.
        ASSERT_EQ(calls.size(), 1u);
        // Dropping the check-in request makes calls[0] the first reconnection request in the tests
        // that follow.
        calls.clear();
        Live()->gameStarted = true;
    }

    // Grows with each request and is emptied only by the tests, so its size is the number of
    // requests since the last clear.
    std::vector<PendingCall> calls;
    std::vector<HostRecord> records;
    Common::OverlayMessage* overlay = nullptr;
    GamePlayUIManager* ui = nullptr;
    // Borrowed, like the two pointers above: the component belongs to its game object, which
    // TearDown destroys.
    LudoGameManager* manager = nullptr;
};

// ------------------------------------------------------------------ check-in

struct CheckInAnswer {
    // One way for the check-in to fail, with the two texts it must produce: one for the status
    // event and one for the close request, which are worded differently.
    const char* name;
    int status;           // 0: the request fails with "refused"
    const char* body;     // the answer's text
    const char* failure;  // CHECK_GAME_API_FAILURE message
    const char* reason;   // the close request's reason
};
// Names the case in test listings.
void PrintTo(const CheckInAnswer& c, std::ostream* os) {
    *os << c.name;
}

// Joins the recording fixture with a parameter, so each answer runs against a newly built scene.
class CheckInAnswerTest : public LudoGameManagerTest, public ::testing::WithParamInterface<CheckInAnswer> {};

TEST_P(CheckInAnswerTest, AFailedCheckInReportsItsEventAndClosesOneSecondLater) {
    const CheckInAnswer c = GetParam();
    manager->Initialize(MakeTable());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].url, "http://rest.test/api/checkGame");
    EXPECT_NE(calls[0].body.find(R"("gameId":"G1")"), std::string::npos) << calls[0].body;
    // Only zero or non-zero counts here, because the transport callback receives no status, just
    // the text. The notJson case lists 200 and still has to fail, on its body alone.
    if (c.status == 0) {
        calls[0].failed("refused");
    } else {
        calls[0].ok(c.body);
    }
    // No frame has run since the answer, so the failure event must be sent from within the
    // callback; only the close request is delayed.
    EXPECT_EQ(Events(), (std::vector<std::string>{"CHECK_GAME_API", "CHECK_GAME_API_FAILURE"}));
    EXPECT_EQ(MessageOf("CHECK_GAME_API_FAILURE"), c.failure);
    // Together the two waits make about 1.2 s: at 0.9 s there must be no close request, and by 1.2
    // s exactly one.
    Seconds(0.9f);
    EXPECT_TRUE(CloseReasons().empty()) << "the close request waits 1 s";
    Seconds(0.3f);
    EXPECT_EQ(CloseReasons(), std::vector<std::string>{c.reason});
    EXPECT_EQ(calls.size(), 1u) << "no retry";
}

// The status comes out of the answer's JSON. Text that is not JSON counts as status 0, so
// "<html>busy</html>" ends as "invalid status 0", while a request that failed outright gets the
// connection wording instead.
INSTANTIATE_TEST_SUITE_P(Answers, CheckInAnswerTest,
                         ::testing::Values(CheckInAnswer{"status500", 500, R"({"status":500})",
                                                         "API Status: 500",
                                                         "CheckIn Failed - invalid status 500"},
                                           CheckInAnswer{"notJson", 200, "<html>busy</html>", "API Status: 0",
                                                         "CheckIn Failed - invalid status 0"},
                                           CheckInAnswer{"unreachable", 0, "",
                                                         "Failed to connect to Check In API due to : refused",
                                                         "CheckIn Failed - couldn't connect to server"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A failure text that holds an HTTP status is treated as an answer: "HTTP error 400" yields "API
// Status: 400" and not the "Failed to connect" wording that "refused" gets.
TEST_F(LudoGameManagerTest, ACheckInAnsweredWithAnHttpErrorStatusIsReportedAsThatStatus) {
    manager->Initialize(MakeTable());
    ASSERT_EQ(calls.size(), 1u);
    calls[0].failed("HTTP error 400");  // the HTTP client's text for an error status
    EXPECT_EQ(MessageOf("CHECK_GAME_API_FAILURE"), "API Status: 400");
    Seconds(1.2f);
    EXPECT_EQ(CloseReasons(), std::vector<std::string>{"CheckIn Failed - invalid status 400"});
}

TEST_F(LudoGameManagerTest, ASuccessfulCheckInStoresTheNodeAndCookieAndOpensTheChannel) {
    manager->Initialize(MakeTable("   "));  // a blank cookie is no cookie
    ASSERT_EQ(calls.size(), 1u);
    // The nodeIP differs from the configured socket URL in its path, /other against /ludo, so the
    // checks below can tell that the answer replaced the configured value.
    calls[0].ok(R"({"awsalbcookie":"node-7","nodeIP":"ws://127.0.0.1:1/other","gameId":"G1","status":200})");
    EXPECT_EQ(Events(), (std::vector<std::string>{"CHECK_GAME_API", "CHECK_GAME_API_SUCCESS",
                                                  "WS_CONNECTION_ATTEMPT"}));
    EXPECT_EQ(LudoEnvConfig::activeConfig->socketURL, "ws://127.0.0.1:1/other");
    EXPECT_EQ(LudoEnvConfig::activeConfig->awsalbcookie, "node-7");
    EXPECT_EQ(Live()->nodeIp, "ws://127.0.0.1:1/other");
    // The channel is registered under the table name, the same key that Live() uses for the table.
    EXPECT_NE(Networking::Websockets::ConnectionManager::Instance().GetIOHandler(manager->tableName()),
              nullptr);
}

// With a usable cookie from the host there is nothing to ask the REST service, so no
// CHECK_GAME_API event appears and the node address stays the configured socket URL.
TEST_F(LudoGameManagerTest, AHostCookieOpensTheChannelWithoutCheckIn) {
    manager->Initialize(MakeTable("host-cookie"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Events(), std::vector<std::string>{"WS_CONNECTION_ATTEMPT"});
    EXPECT_EQ(LudoEnvConfig::activeConfig->awsalbcookie, "host-cookie");
    EXPECT_EQ(Live()->nodeIp, "ws://127.0.0.1:1/ludo");
}

TEST_F(LudoGameManagerTest, WithoutAnActiveConfigurationTheLaunchEndsInTheCheckInCloseRequest) {
    // Runs both launch paths. Even the one that skips the check-in ends with the check-in close
    // reason when there is no configuration.
    for (const std::string cookie : {"", "host-cookie"}) {
        // The same manager is initialized twice, so the first round's close request must be
        // dropped or the second comparison would find two.
        records.clear();
        LudoEnvConfig::activeConfig.reset();
        manager->Initialize(MakeTable(cookie));
        Seconds(1.2f);
        EXPECT_EQ(CloseReasons(), std::vector<std::string>{"CheckIn Failed - No active env config"})
            << cookie;
        EXPECT_TRUE(calls.empty());
    }
}

// Unlike a failed answer, this path sends no CHECK_GAME_API_FAILURE. The host sees the attempt and
// then the close request, whose own event name is CLOSE_CLIENT.
TEST_F(LudoGameManagerTest, WithoutAnActiveConfigurationNoFailureEventOfOurOwnIsSent) {
    LudoEnvConfig::activeConfig.reset();
    manager->Initialize(MakeTable());
    Seconds(1.2f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"CHECK_GAME_API", "CLOSE_CLIENT"}));
    EXPECT_EQ(CloseReasons(), std::vector<std::string>{"CheckIn Failed - No active env config"});
}

// ------------------------------------------------------------------ reconnection

TEST_F(LudoGameManagerTest, ADisconnectionWaitsForTheNetworkAndAsksForOneReconnection) {
    // Two disconnections half a second apart must end in a single request, and not before the
    // network is back.
    StartedWithoutChannel();
    auto reachability =
        std::make_shared<Engine::FixedReachability>(Engine::NetworkReachability::NotReachable);
    Engine::Platform::SetReachability(reachability);
    manager->ChannelDisconnected();
    Seconds(0.5f);
    manager->ChannelDisconnected();  // restarts the one wait
    EXPECT_EQ(overlay->MessageLbl->text, "Oops. You have been disconnected.\nTrying to reconnect.");
    Seconds(5);
    EXPECT_TRUE(calls.empty()) << "nothing is asked without a network";
    // The shared pointer lets the test change the state after handing the object to the platform.
    // The wait has long outlasted its minimum by now, so the request is due within 0.2 s.
    reachability->Set(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(0.2f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].url, "http://rest.test/api/reconnection");
    EXPECT_EQ(Events().back(), "RECONNECTION_API");
}

// A service that cannot be reached is asked again, with a pause of at least a second so that a
// dead connection is not flooded with requests. An answer with a bad status is handled
// differently, as the next test shows.
TEST_F(LudoGameManagerTest, AnUnreachableReconnectionServiceIsAskedAgainAfterAtLeastOneSecond) {
    StartedWithoutChannel();
    manager->ChannelDisconnected();
    Seconds(1.1f);
    ASSERT_EQ(calls.size(), 1u);
    calls[0].failed("timeout");
    EXPECT_EQ(MessageOf("RECONNECTION_API_FAILURE"),
              "Failed to connect to Reconnection API due to : timeout");
    // Measured from the failure: nothing new after 0.9 s, the second request by about 1.2 s.
    Seconds(0.9f);
    EXPECT_EQ(calls.size(), 1u);
    Seconds(0.3f);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(CloseReasons().empty());
}

// Here the service did answer, so asking again is pointless: the player gets a popup, and the host
// gets its close request only after the button is pressed.
TEST_F(LudoGameManagerTest, AReconnectionAnswerOtherThan200ShowsGameUnavailableAndOkayGoesBack) {
    StartedWithoutChannel();
    manager->ChannelDisconnected();
    Seconds(1.1f);
    ASSERT_EQ(calls.size(), 1u);
    calls[0].ok(R"({"status":404})");
    EXPECT_EQ(MessageOf("RECONNECTION_API_FAILURE"), "Reconnection API failed due to Status: 404");
    Seconds(0.2f);
    UI::LudoGenericPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text, "Game Unavailable");
    EXPECT_EQ(popup->message->text, "Sorry the game is unavailable. Please join a new game.");
    EXPECT_EQ(popup->yesButtonTitle->text, "Okay");
    EXPECT_FALSE(popup->noButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->bgDismisser->gameObject().activeSelf()) << "only the button closes it";
    EXPECT_TRUE(manager->IsPopupOpen());
    EXPECT_TRUE(CloseReasons().empty());
    // The popup counts as closed straight after the click, without a frame in between, and the
    // overlay already says "Leaving..." while the close request is still about half a second away.
    ASSERT_TRUE(popup->yesButton->Click());
    EXPECT_FALSE(manager->IsPopupOpen());
    EXPECT_EQ(overlay->MessageLbl->text, "Leaving...");
    Seconds(0.6f);
    EXPECT_EQ(CloseReasons(), std::vector<std::string>{"Refailed"});
}

// The local player is marked as having left in the table's own player list, which is enough to
// stop the reconnection. In the tests above the first request comes within 1.1 s, so three quiet
// seconds show that none is coming.
TEST_F(LudoGameManagerTest, APlayerWhoLeftTheStartedMatchDoesNotReconnect) {
    StartedWithoutChannel();
    Player self;
    self.playerName = "alice";
    self.playerIndex = Live()->playerIndex();
    self.isLeftTable = true;
    Live()->players = {self};
    manager->ChannelDisconnected();
    Seconds(3);
    EXPECT_TRUE(calls.empty());
}

// ------------------------------------------------------------------ background

TEST_F(LudoGameManagerTest, TheBackgroundMarksTheTableAndEveryForegroundNoticeOfOneTripShowsOneReturn) {
    // The trip is reported twice in each direction, by the native state strings and by the
    // engine's pause callback. The manager has to treat these as one background trip.
    StartedWithoutChannel();
    Common::NativePlatformCommunicator::applicationStateDidChange("didEnterBackground");
    Engine::Application::RaisePause(true);
    EXPECT_TRUE(Live()->isAppInBackground);
    // Counts how many of the three return notices put "Reconnecting" on the overlay. The text is
    // cleared before each one, so what an earlier notice wrote is not counted again.
    int reconnectingShown = 0;
    for (const char* state : {"willEnterForeground", "didBecomeActive"}) {
        overlay->MessageLbl->text.clear();
        Common::NativePlatformCommunicator::applicationStateDidChange(state);
        reconnectingShown += overlay->MessageLbl->text == "Reconnecting" ? 1 : 0;
    }
    overlay->MessageLbl->text.clear();
    Engine::Application::RaisePause(false);
    reconnectingShown += overlay->MessageLbl->text == "Reconnecting" ? 1 : 0;
    EXPECT_EQ(reconnectingShown, 1);
    EXPECT_FALSE(Live()->isAppInBackground);
    // Orientation and multi-touch are checked after the return because both settings must hold
    // once the table is back in front.
    EXPECT_EQ(Engine::Platform::screen().orientation(), Engine::ScreenOrientation::Portrait);
    EXPECT_FALSE(Engine::Platform::screen().multiTouchEnabled());
}

// ------------------------------------------------------------------ match ends

Player Self(bool left, bool winner, const std::string& message) {
    // Builds the local player's entry in a broadcast. Left without winning means disqualified, and
    // message is then the text of the popup; left and winner together is no disqualification.
    Player p;
    p.playerName = "Alice";  // names match ignoring case
    p.isLeftTable = left;
    p.isWinner = winner;
    p.message = message;
    return p;
}

// The player's own entry is looked at before the turn is applied. When it says disqualified, the
// popup and the info line are set and the rest is dropped, although activePlayer names this very
// player.
TEST_F(LudoGameManagerTest, ATurnChangeThatDisqualifiesShowsOnlyThePopupAndOkayGoesBack) {
    StartedWithoutChannel();
    TurnChangeBroadcastData turn;
    turn.activePlayer = "alice";
    turn.players = {Self(true, false, "You missed 3 turns")};
    manager->TurnChange(*Live(), turn);
    UI::LudoGenericPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text, "Disqualified!!");
    EXPECT_EQ(popup->message->text, "You missed 3 turns");
    EXPECT_EQ(popup->yesButtonTitle->text, "Okay");
    EXPECT_EQ(ui->infoText(), "You missed 3 turns");
    EXPECT_FALSE(PanelHasTurn(0)) << "the rest of the turn change is not applied";
    EXPECT_FALSE(ui->CanRoll());
    ASSERT_TRUE(popup->yesButton->Click());
    Seconds(0.6f);
    EXPECT_EQ(CloseReasons(), std::vector<std::string>{"Disqualified"});
}

TEST_F(LudoGameManagerTest, BeingDisqualifiedDuringTheOwnTurnSwitchesTheRollButtonOff) {
    StartedWithoutChannel();
    TurnChangeBroadcastData own;
    own.turnId = 1;
    own.activePlayer = "alice";
    own.players = {Self(false, false, "")};
    manager->TurnChange(*Live(), own);
    // Confirms that the button was on, so the final check proves that it was switched off and not
    // merely never switched on.
    ASSERT_TRUE(ui->CanRoll());
    TurnChangeBroadcastData out;
    out.turnId = 2;
    out.activePlayer = "alice";
    out.players = {Self(true, false, "You missed 3 turns")};
    manager->TurnChange(*Live(), out);
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_FALSE(ui->CanRoll());
}

// The fixed popups of the screen and the manager's generic popup are closed by different rules.
// The settings popup is opened first so that both can be seen: the result closes it and leaves the
// notice standing.
TEST_F(LudoGameManagerTest, ADisqualificationNoticeOutlivesTheResultThatFollowsIt) {
    StartedWithoutChannel();
    ui->settingsPopup->ShowPopup(true);
    TurnChangeBroadcastData turn;
    turn.activePlayer = "alice";
    turn.players = {Self(true, false, "You missed 3 turns")};
    manager->TurnChange(*Live(), turn);
    ResultBroadcastData result;
    result.cause = "OPPONENT_MISSED_3_TURNS";
    result.players = turn.players;
    result.winners = {"bob"};
    manager->SetResult(*Live(), result);
    Tick();
    EXPECT_FALSE(ui->settingsPopup->isOpen) << "the result closes the fixed popups";
    UI::LudoGenericPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr) << "the notice went with the result";
    ASSERT_TRUE(popup->yesButton->Click());
    Seconds(0.6f);
    // A single entry means that the result added no close request of its own; the reason is still
    // the one from the notice.
    EXPECT_EQ(CloseReasons(), std::vector<std::string>{"Disqualified"});
}

// The counterpart of the disqualification: the left flag is the same, but with isWinner set there
// is no popup, and the turn reaches the panel and the roll button.
TEST_F(LudoGameManagerTest, ATurnChangeMarkingTheLocalWinnerAsLeftIsAppliedNormally) {
    StartedWithoutChannel();
    manager->StartGame(*Live(), false);
    TurnChangeBroadcastData turn;
    turn.activePlayer = "alice";
    turn.players = {Self(true, true, "")};
    manager->TurnChange(*Live(), turn);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_TRUE(PanelHasTurn(0));
    EXPECT_TRUE(ui->CanRoll());
}

TEST_F(LudoGameManagerTest, TheStartCountdownLeavesTheInfoLineWhenTheMatchStarts) {
    StartedWithoutChannel();
    // The helper marks the match as started, which has to be undone for a countdown before the
    // start.
    Live()->gameStarted = false;
    manager->ShowGameStartTimer(*Live(), 2, true);
    EXPECT_EQ(ui->infoText(), "The Game is starting in 2 Seconds.");
    manager->StartGame(*Live(), false);
    EXPECT_FALSE(ui->infoTextShown());
    ui->SetGameInfoText("bob disconnected! Please wait.", false);
    // The second argument marks a start that follows a refresh. Such a start must not wipe an
    // unrelated notice, here the one about bob, whereas the countdown text goes when the match
    // begins.
    manager->StartGame(*Live(), true);
    EXPECT_EQ(ui->infoText(), "bob disconnected! Please wait.") << "other notices stay";
}

// A refresh replays the start for a match the host already knows about, so only the start with
// false may be reported. The real start comes second here, which shows that a refresh does not use
// up its event.
TEST_F(LudoGameManagerTest, ARefreshStartSendsNoGameStartedEvent) {
    StartedWithoutChannel();
    manager->StartGame(*Live(), true);
    const auto afterRefresh = Events();
    EXPECT_EQ(std::count(afterRefresh.begin(), afterRefresh.end(), "GAME_STARTED"), 0);
    manager->StartGame(*Live(), false);
    const auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "GAME_STARTED"), 1);
}

// One way a table ends for good. The action receives the live table, so it runs on the state that
// StartedWithoutChannel prepared.
struct DeadTableCase {
    const char* name;
    std::function<void(LudoGameManager&, Table&)> act;
    const char* reason;
};
// Names the case in test listings.
void PrintTo(const DeadTableCase& c, std::ostream* os) {
    *os << c.name;
}

class DeadTableTest : public LudoGameManagerTest, public ::testing::WithParamInterface<DeadTableCase> {};

TEST_P(DeadTableTest, TheNoticeIsShownAndTheHostGetsACloseRequest) {
    StartedWithoutChannel();
    GetParam().act(*manager, *Live());
    EXPECT_TRUE(ui->infoTextShown());
    EXPECT_FALSE(ui->CanRoll());
    Seconds(1.2f);
    EXPECT_EQ(CloseReasons(), std::vector<std::string>{GetParam().reason});
    // Losing the channel after the end must not start a reconnection. Two seconds is well past the
    // 1.1 s within which a running match sends its request.
    manager->ChannelDisconnected();
    Seconds(2);
    EXPECT_TRUE(calls.empty()) << "a finished table does not reconnect";
}

INSTANTIATE_TEST_SUITE_P(Ends, DeadTableTest,
                         ::testing::Values(DeadTableCase{"seatCancelOfThisPlayer",
                                                         [](LudoGameManager& m, Table& live) {
                                                             // Upper case on purpose: the name must match "alice"
                                                             // regardless of case, otherwise this would be
                                                             // handled as an opponent leaving and no close
                                                             // request would follow.
                                                             m.SeatCancel(live, "ALICE", false,
                                                                          PawnType::blue);
                                                         },
                                                         "Opponent did not enter"},
                                           DeadTableCase{"fraud",
                                                         [](LudoGameManager& m, Table& live) {
                                                             // The text for the info line comes from the
                                                             // broadcast, while the close reason is a fixed one.
                                                             FraudBroadcastData fraud;
                                                             fraud.message = "Fraud detected on this table";
                                                             m.FraudOnGame(live, fraud);
                                                         },
                                                         "Fraud Detected"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LudoGameManagerTest, AnOpponentsSeatCancelOnlyShowsTheInfoText) {
    StartedWithoutChannel();
    manager->SeatCancel(*Live(), "bob", false, PawnType::red);
    EXPECT_EQ(ui->infoText(), "bob left the table.");
    // A finished table asks to be closed within 1.2 s, so silence after 1.5 s shows that an
    // opponent leaving does not end this player's table.
    Seconds(1.5f);
    EXPECT_TRUE(CloseReasons().empty());
}

TEST_F(LudoGameManagerTest, ADisconnectedPlayerIsNamedOnTheInfoLine) {
    StartedWithoutChannel();
    // The wording depends on whose turn it is. If the missing player is the active one, ignoring
    // case, the line adds "Please wait."; for anybody else it only names the player. Without an
    // active player or without a name the line stays as it was.
    struct Case {
        const char* active;
        const char* disconnected;
        const char* shown;  // nullptr: the line keeps its text
    };
    for (const Case& c :
         {Case{"bob", "BOB", "BOB disconnected! Please wait."}, Case{"bob", "carol", "carol disconnected!"},
          Case{"", "carol", nullptr}, Case{"bob", "", nullptr}}) {
        SCOPED_TRACE(std::string(c.active) + "/" + c.disconnected);
        // A known text before each case makes "left unchanged" visible and removes the previous
        // case's notice.
        ui->SetGameInfoText("before", false);
        Live()->activePlayer = c.active;
        manager->OnPlayerDisconnected(*Live(), c.disconnected);
        EXPECT_EQ(ui->infoText(), c.shown != nullptr ? c.shown : "before");
    }
}

TEST_F(LudoGameManagerTest, AnOpponentsSeatCancelDimsThatColoursPanel) {
    StartedWithoutChannel();
    Seat alice;
    alice.playerName = "alice";
    alice.assignedPawnType = "blue";
    Seat bob;
    bob.playerName = "bob";
    bob.assignedPawnType = "green";
    // The seats must be on the live table before StartGame, which puts them on panels by colour:
    // with blue as the local colour, green lands on panel 2.
    Live()->seats = {alice, bob};
    manager->StartGame(*Live(), false);
    PlayerUI* bobsPanel = ui->playerUIs[2];
    ASSERT_EQ(bobsPanel->seatName(), "bob");
    manager->SeatCancel(*Live(), "bob", false, PawnType::green);
    // The panel keeps its name but at half opacity, and the score becomes a dash, so the seat
    // stays recognisable as one that was left.
    EXPECT_EQ(bobsPanel->playerScore->text, " - ");
    EXPECT_FLOAT_EQ(bobsPanel->playerName->color.a, 0.5f);
    EXPECT_TRUE(bobsPanel->deactivatedObj->activeSelf());
    EXPECT_FLOAT_EQ(ui->playerUIs[0]->playerName->color.a, 1.0f) << "only the left colour is dimmed";
    EXPECT_EQ(ui->infoText(), "bob left the table.");
    Seconds(3.2f);
    EXPECT_FALSE(ui->infoTextShown()) << "the notice goes after 3 s";
}

// The event tells the host at once, while the full record waits so that the player can see the
// outcome first.
TEST_F(LudoGameManagerTest, TheResultSendsGameResultAndTheResultRecordFourSecondsLater) {
    StartedWithoutChannel();
    ResultBroadcastData result;
    result.cause = "GAME_TIME_OVER";
    Player a = Self(false, true, "You won!");
    a.rank = 1;
    a.score = 9;
    Player b;
    b.playerName = "bob";
    b.rank = 2;
    result.players = {a, b};
    result.winners = {"Alice"};
    manager->SetResult(*Live(), result);
    EXPECT_EQ(Events().back(), "GAME_RESULT");
    // After about 3.8 s the last record must still be a status event; the next 0.4 s cross the
    // four-second mark.
    Seconds(3.8f);
    EXPECT_EQ(records.back().type, "GameStatusEvent");
    Seconds(0.4f);
    // Asserted, not expected, because the at() calls below would throw on a record of another
    // type.
    ASSERT_EQ(records.back().type, "result");
    EXPECT_EQ(records.back().data.at("win_reason").as_string(), "GAME_TIME_OVER");
    EXPECT_EQ(records.back().data.at("users").as_array().size(), 2u);
    EXPECT_EQ(ui->infoText(), "You won!");
}

// ------------------------------------------------------------------ rolls on the board

class LudoGameManagerBoardTest : public LudoGameManagerTest {
  protected:
    // Extends the base scene with a real board and a two-player match that already stands at turn
    // 1 with alice to roll. The board is attached before Initialize, and the seats are arranged
    // before the match starts.
    void SetUp() override {
        LudoGameManagerTest::SetUp();
        board = LudoBoardSceneBuilder::Build();
        manager->boardManager = board;
        Table table = MakeTable();
        const char* colours[] = {"blue", "green"};
        const char* names[] = {"alice", "bob"};
        for (int i = 0; i < 2; ++i) {
            Seat seat;
            seat.playerName = names[i];
            seat.assignedPawnType = colours[i];
            // Two players sit opposite each other, so they get indices 0 and 2 and not 0 and 1.
            seat.playerIndex = i * 2;
            table.seats.push_back(seat);
            Player player;
            player.playerName = names[i];
            player.playerIndex = i * 2;
            player.assignedPawnType = colours[i];
            for (int id = 0; id < 4; ++id) {
                PawnInfo pawn;
                pawn.id = id;
                pawn.color = colours[i];
                // Current and target index are equal, so no pawn has a walk pending. Blue's four
                // pawns start on index 1 and green's on 27, which keeps the colours on separate
                // cells.
                pawn.currentIndex = pawn.targetIndex = i == 0 ? 1 : 27;
                player.pawns.push_back(pawn);
            }
            players.push_back(player);
        }
        manager->Initialize(table);
        calls.clear();
        // The live table is a separate object from the local one built above, so the seats are
        // written to it explicitly before they are arranged.
        Live()->seats = table.seats;
        manager->ArrangeSeatsOnTable(*Live());
        manager->StartGame(*Live(), false);
        Turn(1, "alice");
    }
    // Sends whatever players holds at that moment. A test moves a pawn or changes a score by
    // editing players and then calling this.
    void Turn(int turnId, const std::string& active) {
        TurnChangeBroadcastData turn;
        turn.turnId = turnId;
        turn.activePlayer = active;
        turn.players = players;
        manager->TurnChange(*Live(), turn);
    }
    // A roll of 3 by alice that allows one pawn, her first. The turn number ties the roll to its
    // turn, which is what lets a late one be recognised.
    DiceRolledBroadcastData Roll(int turnId) const {
        DiceRolledBroadcastData roll;
        roll.activePlayer = "alice";
        roll.turnId = turnId;
        roll.rolledNumber = 3;
        roll.movablePawns = {players[0].pawns[0]};
        return roll;
    }

    BoardManager* board = nullptr;
    std::vector<Player> players;
};

TEST_F(LudoGameManagerBoardTest, TheLocalRollReachesTheBoardWhileItsTurnLasts) {
    manager->DiceRolled(Roll(1));
    // The roll is not handed to the board at once; it has to finish showing first, and these short
    // frames are enough for that.
    Tick(0.02f, 3);
    EXPECT_EQ(board->MovablePawns().size(), 1u);
}

TEST_F(LudoGameManagerBoardTest, ARollStillShowingWhenItsTurnEndsNeverReachesTheBoard) {
    manager->DiceRolled(Roll(1));
    Turn(2, "bob");  // the turn timed out before the die finished
    // The same frames as in the test above, where the pawn was offered, so an empty list here
    // means that the roll was dropped and not that it is still on its way.
    Tick(0.02f, 3);
    EXPECT_TRUE(board->MovablePawns().empty()) << "a stale roll would offer pawns in a later turn";
}

TEST_F(LudoGameManagerBoardTest, ABoardTapWaitsWhileAPopupIsOpenAndCountsAfterItCloses) {
    manager->DiceRolled(Roll(1));
    Tick(0.02f, 3);
    ASSERT_EQ(board->MovablePawns().size(), 1u);
    std::vector<int> moves;
    // Replaces the board's outgoing move call, so a tap that is accepted ends up in moves and not
    // on a channel.
    board->host.sendMovePawn = [&moves](int pawnId) { moves.push_back(pawnId); };
    const auto& pawn = players[0].pawns[0];
    // A pawn's index counts along its own colour's path, so it has to be translated into the index
    // of the board cell before the tap position can be taken from that cell.
    const int cell = BoardIndexProvider::InputCellIndex(pawn.currentIndex, PawnType::blue, pawn.id);
    const Engine::Vector3 at = board->boardCells[static_cast<std::size_t>(cell)]->transform().position();

    ui->settingsPopup->ShowPopup(true);
    EXPECT_TRUE(manager->IsPopupOpen());
    board->boardInputManager->HandleWorldTap(at);
    EXPECT_TRUE(moves.empty()) << "a tap through an open popup moved a pawn";

    ui->settingsPopup->ShowPopup(false);
    // One frame lets the closing take effect before the popup state is read again.
    Tick();
    EXPECT_FALSE(manager->IsPopupOpen());
    board->boardInputManager->HandleWorldTap(at);
    // The same point was tapped twice and one move came out: the tap under the popup was
    // discarded, not stored and replayed after closing.
    EXPECT_EQ(moves, std::vector<int>{pawn.id});
}

TEST_F(LudoGameManagerBoardTest, HoldingTheScoreButtonShowsABadgePerScoredCellAndHidesThosePawns) {
    ui->scoreTileManager->boardManager = board;
    // Both indices are set so that the pawn stands on the cell and does not walk there. The score
    // of 7 gives the test a badge text it can look for.
    players[1].pawns[0].currentIndex = players[1].pawns[0].targetIndex = 30;
    players[1].pawns[0].score = 7;
    // Delivers the edited pawn to the board; until then the change exists only in the test's own
    // list.
    Turn(2, "bob");
    const auto& scored = board->ScoresByCell();
    ASSERT_FALSE(scored.empty());
    // Leaves just the events caused by the press, so the exact comparison below holds.
    records.clear();

    ui->scoreTileManager->Press();
    Tick(0.02f, 3);
    EXPECT_TRUE(ui->isScoreAtTilesDisplayed());
    EXPECT_EQ(Events(), std::vector<std::string>{"TPG_Client_LudoScore"});
    const auto& badges = ui->scoreTileManager->Badges();
    ASSERT_EQ(badges.size(), scored.size());
    std::vector<std::string> texts;
    for (Engine::GameObject* badge : badges) {
        texts.push_back(badge->GetComponentInChildren<Engine::Text>()->text);
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "7"), texts.end());
    const Pawn* greenPawn = board->FindPawn(PawnType::green, 0);
    ASSERT_NE(greenPawn, nullptr);
    // Badge and pawn share a cell, so the sprite is hidden while the button is held and must
    // return on release.
    EXPECT_FALSE(greenPawn->IsSpriteShown()) << "the badge stands where the pawn was";

    // A turn change while they are held redraws them.
    Turn(3, "alice");
    // The turn change rebuilds the badges from the board's current scores while the button stays
    // down; the count would differ if old badges remained beside the new ones.
    EXPECT_EQ(ui->scoreTileManager->Badges().size(), board->ScoresByCell().size());

    ui->scoreTileManager->Release();
    Tick();
    EXPECT_FALSE(ui->isScoreAtTilesDisplayed());
    EXPECT_TRUE(ui->scoreTileManager->Badges().empty());
    EXPECT_TRUE(greenPawn->IsSpriteShown());

    // Not interactable (practice before its step): nothing shows.
    ui->scoreButton->interactable = false;
    // The press handler has to check interactable itself, since it is called directly here and not
    // through a button click.
    ui->scoreTileManager->Press();
    EXPECT_TRUE(ui->scoreTileManager->Badges().empty());
}

}  // namespace
}  // namespace Korvell::Games::Ludo
