// The Carrom game manager in a scene with a real board and striker, over a loopback game
// server and a recording REST transport: what the server receives (the strike sync's
// "submitTurn" above all), what the host receives (status events, close requests, the
// result record) and what the table screen is asked to show.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/json/JsonRecord.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "games/carrom/api/APIManager.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/game/GameManager.h"
#include "games/carrom/game/ICarromTableScreen.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/protocol/ResultBroadcastData.h"
#include "games/carrom/protocol/SubmitTurnEventData.h"
#include "games/carrom/scene/CarromBoardLayout.h"
#include "games/carrom/scene/CarromBoardSceneBuilder.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/striker/StrikerManager.h"
#include "networking/support/TestWebSocketServer.h"
#include "session/support/SessionTestSupport.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Carrom {
namespace {

using L = CarromBoardLayout;
using Networking::Testing::TestWebSocketServer;

// The table screen as the manager drives it.
class RecordingScreen final : public ICarromTableScreen {
  public:
    // Calls are kept as text in the order they came, with their main arguments, so a test can
    // search for one exact string.
    std::vector<std::string> calls;
    // Holds the button action of the latest notice. It is empty until a notice is shown, so tests
    // poll it as a signal and call it to press the button.
    std::function<void()> noticeButton;
    std::vector<Score> lastScores;

    void UpdateScore(const Table&, const std::vector<Score>& scores) override {
        lastScores = scores;
        calls.push_back("UpdateScore");
    }
    void ShowResult(const Table&, const ResultBroadcastData& data) override {
        calls.push_back("ShowResult(" + data.winnerName + ")");
    }
    void SetGameInfoText(const std::string& text, bool) override { calls.push_back("Info(" + text + ")"); }
    // These two ids are the whole emoji library as far as the manager can tell; any other id
    // counts as unknown.
    bool HasEmoji(const std::string& id) const override { return id == "e1" || id == "e2"; }
    void ShowEmoji(const std::string& player, const std::string& id) override {
        calls.push_back("ShowEmoji(" + player + "," + id + ")");
    }
    bool ShowNotice(const std::string& title, const std::string&, const std::string&,
                    std::function<void()> onButton) override {
        calls.push_back("Notice(" + title + ")");
        noticeButton = std::move(onButton);
        return true;
    }
};

// A message to the host, split into its type and its data object. The finders below search these
// instead of raw JSON.
struct HostRecord {
    std::string type;
    boost::json::object data;
};

// Three outside parties are replaced: REST by a transport that holds its answers back, the game
// server by a real loopback socket server, and the host and screen by recorders. Game time
// advances by Tick while the socket works in real time, so tests wait on conditions instead of
// assuming that a frame has arrived.
class CarromGameManagerTest : public Engine::Testing::EngineFixture {
  public:  // the table of cases below acts through the fixture
    void SetUp() override {
        EngineFixture::SetUp();
        // Session timers count a second as 40 ms, so a 15-second turn takes 0.6 s of real time.
        // The setting is global, which is why TearDown puts it back to 1000.
        Session::SessionTiming::SetSecondMs(40);
        Engine::Platform::screen().SetSize(540, 960);
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>()->orthographicSize = 6.4f;
        // The configuration is in place before the manager exists. The API base ends in a slash
        // and the endpoint name follows it directly, as the recorded addresses show.
        CarromBuildConfig config;
        config.apiURL = "http://rest.test/api/";
        CarromEnvConfig::activeConfig = config;
        // The transport does not answer by itself. It stores a success and a failure for the
        // latest request, and the test decides which one happens and when.
        APIManager::Instance().SetTransport(
            [this](const std::string& url, const std::string&, const auto&, auto ok, auto failed) {
                restUrls.push_back(url);
                // The answer names the loopback server as the node, which is how the client comes
                // to connect to it.
                pendingAnswer = [this, ok] { ok(R"({"status":200,"nodeIP":")" + server_.Url() + "\"}"); };
                pendingFailure = [failed] { failed("Couldn't connect to server"); };
            });
        Common::NativePlatformCommunicator::SetRecordObserver([this](const std::string& json, bool) {
            auto value = boost::json::parse(json).as_object();
            records.push_back({value.at("type").as_string().c_str(), value.at("data").as_object()});
        });
        Common::MainThreadDispatcher::CreateInScene();
        board = CarromBoardSceneBuilder::Build();
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->uiManager = &screen;
        manager->boardManager = board.board;
        manager->strikerManager = board.strikerManager;
        Tick();
    }

    void TearDown() override {
        // The manager goes first, while the transport, the observer and the screen it points to
        // still exist, and the Tick lets the destruction finish. After that the process-wide
        // settings are reset so that nothing leaks into the next test.
        Engine::GameObject::Destroy(&manager->gameObject());
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        APIManager::Instance().SetTransport({});
        Common::NativePlatformCommunicator::SetRecordObserver(nullptr);
        CarromEnvConfig::activeConfig.reset();
        Session::SessionTiming::SetSecondMs(1000);
        EngineFixture::TearDown();
    }

    static Table MakeTable(const std::string& gameType = "classic_regular") {
        Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "C1";
        table.gameDefinition.gameType = gameType;
        table.gameDefinition.authToken = "tok-1";
        table.gameDefinition.winAmount = 3;
        // The local player in every test here. The "ravi" in the served frames is the opponent.
        table.gamePlayer.playerName = "asha";
        return table;
    }

    // One frame of the game (0.02 s), with a moment for the network thread.
    void Frame() {
        // A frame is 0.02 s of game time but can pass in far less real time. The sleep gives the
        // network thread at least a millisecond per frame to deliver data.
        Tick(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    template <class Done>
    bool PumpUntil(Done done, int maxFrames = 3000) {
        // By default up to 3000 frames, which is 60 s of game time and at least 3 s of real time
        // for the socket. The loop ends as soon as the condition holds.
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }

    // A frame is a name, a "#" and a JSON body. Matching the name with its "#" at position 0 keeps
    // similar names apart: "con#" matches neither "rcon#" nor "cona#".
    std::vector<std::string> FramesNamed(std::string_view name) const {
        std::vector<std::string> out;
        for (const auto& frame : Session::Testing::ClientFrames(server_.AllReceived()))
            if (frame.rfind(std::string(name) + "#", 0) == 0)
                out.push_back(frame);
        return out;
    }
    // Goes to the newest connection, so after a reconnect the same helper reaches the new socket.
    // At least one client must have connected, or the index would wrap below zero.
    void Serve(const std::string& frame) { server_.Send(server_.ConnectionCount() - 1, frame); }
    // Serves and plays frames until the client has had time to apply it (and any window).
    void ServeAndPlay(const std::string& frame, int frames = 70) {
        Serve(frame);
        Pump(frames);
    }

    // Checked in, connected, seated, started; "ravi" (the opponent) has turn 3.
    void Playing(const Table& table = MakeTable()) {
        // The order follows the handshake: the check-in answer supplies the node address, the
        // client connects and sends "con", and only then is there a socket to serve frames on.
        // Turn 3 is the turn that kStriked refers to.
        manager->Initialize(table);
        ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(pendingAnswer); }));
        pendingAnswer();
        ASSERT_TRUE(PumpUntil([&] { return !FramesNamed("con").empty(); }));
        ServeAndPlay(R"(cona#{"gameId":"C1","playerName":"asha","counter":0})", 5);
        ServeAndPlay(R"(seats#{"gameId":"C1","seats":[{"playerName":"asha","seatPos":1},{"playerName":"ravi","seatPos":2}]})", 5);
        ServeAndPlay(R"(start#{"gameId":"C1","whitePlayer":"asha","seed":0,"roundId":1})", 10);
        // The longer run of 40 frames lets the turn open fully on the board before a test serves a
        // strike.
        ServeAndPlay(R"(turnchange#{"gameId":"C1","turnId":3,"activePlayer":"ravi","maxTurnTime":15,"remainingTime":15})", 40);
    }

    // Returns the reasons of all close requests in order, so comparing with a one-element list
    // also proves that the host was asked just once.
    std::vector<std::string> CloseReasons() const {
        std::vector<std::string> out;
        for (const auto& r : records)
            if (r.type == "closeClient")
                out.emplace_back(r.data.at("event_properties").at("message").as_string().c_str());
        return out;
    }
    // Points into the records vector, so the pointer holds until a record is added or the vector
    // is cleared. Null means that no result has been sent yet, which tests use as their waiting
    // condition.
    const HostRecord* Result() const {
        for (const auto& r : records)
            if (r.type == "result")
                return &r;
        return nullptr;
    }
    bool HasEvent(std::string_view name) const {
        // Records without an event name are passed over: if_contains gives null for a missing key,
        // where at() would throw.
        for (const auto& r : records)
            if (const auto* event = r.data.if_contains("event_name"); event && event->as_string() == name)
                return true;
        return false;
    }

    TestWebSocketServer server_;
    RecordingScreen screen;
    CarromBoardScene board;
    GameManager* manager = nullptr;
    std::vector<std::string> restUrls;
    // Empty until the first request, so a filled function is the sign that the manager has called
    // the service. It stays filled after use; a test waiting for a later request must empty it
    // first.
    std::function<void()> pendingAnswer;
    std::function<void()> pendingFailure;
    std::vector<HostRecord> records;
};

// Turn 3 matches the turn opened by Playing. The striker starts on the upper baseline, ravi's
// side, and is sent down toward the pack.
const char* kStriked =
    R"(striked#{"gameId":"C1","turnId":3,"activePlayer":"ravi","strikerPos":{"x":0.3,"y":2.3},"strikerForce":{"x":0,"y":-1.5}})";

TEST_F(CarromGameManagerTest, ChecksInAlwaysAndConnectsWithoutACookie) {
    Table table = MakeTable();
    // A table that already carries a cookie must neither skip the check-in nor make the client
    // send the cookie as a frame.
    table.gameDefinition.awsAlbCookie = "sticky";  // Carrom checks in all the same
    manager->Initialize(table);
    ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(pendingAnswer); }));
    EXPECT_EQ(restUrls, std::vector<std::string>{"http://rest.test/api/checkGame"});
    EXPECT_TRUE(HasEvent("CHECK_GAME_API"));
    pendingAnswer();
    ASSERT_TRUE(PumpUntil([&] { return !FramesNamed("con").empty(); }));
    EXPECT_TRUE(HasEvent("CHECK_GAME_API_SUCCESS"));
    EXPECT_TRUE(FramesNamed("awsAlbCookie").empty());
}

// Both devices watch the same strike and report the settled board for the struck turn
// only; the reports agree. Then the server's layout and scores win. One engine holds one
// board at a time (a scene has one physics world), so the other device's board is built
// after this one's part is over, and is given the same start and the same strike.
TEST_F(CarromGameManagerTest, BothDevicesReportTheSettledBoardOfTheStruckTurnAndTheServerLayoutWins) {
    Playing();
    Serve(kStriked);
    ASSERT_TRUE(PumpUntil([&] { return !FramesNamed("submitTurn").empty(); }));
    // One more second of frames, so that a second report for the same strike would be seen by the
    // count below.
    Pump(50);
    ASSERT_EQ(FramesNamed("submitTurn").size(), 1u) << "one report per strike";
    const std::string frame = FramesNamed("submitTurn")[0];
    // The JSON body starts right after the first "#".
    const auto mine = Common::Json::Read<SubmitTurnEventData>(frame.substr(frame.find('#') + 1));
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(mine->turnId, 3);
    // The report names the colour of the device that sends it, not of the striker: ravi struck,
    // but asha holds white from the "start" frame.
    EXPECT_EQ(mine->assignedCoin, std::optional<std::string>("white"));

    // The server's "turnfinished" is the authority: coin 0 goes where it says.
    ServeAndPlay(R"(turnfinished#{"scores":[{"playerName":"asha","totalScore":0},{"playerName":"ravi","totalScore":10}],"striker":{"pos":{"x":0,"y":2.3}},"coins":[{"id":0,"color":"White","pos":{"x":1.5,"y":-1.25}}]})", 80);
    // Coin 0 is found at index 0. Its place comes from the served frame and not from the strike
    // this device simulated.
    const Engine::Vector3 placed = board.board->coins.at(0)->transform().position();
    EXPECT_NEAR(placed.x, 1.5f, 1e-4f);
    EXPECT_NEAR(placed.y, -1.25f, 1e-4f);
    ASSERT_EQ(screen.lastScores.size(), 2u);
    EXPECT_EQ(screen.lastScores[1].totalScore, 10);

    // The striking device ("ravi"): the same board from the same start, the same strike.
    BoardTable table = GameManager::BoardTableOf(manager->table());
    // The struck turn and the other player's name turn this copy of asha's table into the one
    // ravi's device would hold.
    table.turnId = 3;
    table.localPlayerName = "ravi";
    // The manager lives on and keeps being ticked, so it must let go of the board and striker
    // before they are destroyed.
    manager->boardManager = nullptr;
    manager->strikerManager = nullptr;
    Engine::GameObject::Destroy(board.root);
    // The old board has to be gone before the new one is built, or both would share the one
    // physics world and their coins could collide.
    Tick();
    CarromBoardScene other = CarromBoardSceneBuilder::Build();
    std::vector<SubmitTurnReport> theirs;
    other.board->submitTurn = [&](const SubmitTurnReport& r) { theirs.push_back(r); };
    other.board->SetupCoins(table);
    Tick();
    // The same value as the seed in the "start" frame. A different rotation would give the pack
    // another starting layout, and the two results could not be compared.
    other.board->SetCoinsRandomRotation(0);
    other.board->OnTurnChange(table);
    other.strikerManager->SetTurn(table);
    Pump(30);
    // The same position and force as in kStriked, handed to the board directly because this second
    // device has no socket.
    other.strikerManager->SetStriked({0.3f, L::kBaselineY}, {0.0f, -1.5f});
    other.board->SetStriked(table);
    ASSERT_TRUE(PumpUntil([&] { return !theirs.empty(); }));
    // Checked first because the loop indexes both lists by the same number.
    ASSERT_EQ(mine->coins.size(), theirs[0].coins.size());
    constexpr float kTolerance = 1e-3f;  // board units
    for (std::size_t i = 0; i < theirs[0].coins.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(mine->coins[i].pos.x, theirs[0].coins[i].pos.x, kTolerance);
        EXPECT_NEAR(mine->coins[i].pos.y, theirs[0].coins[i].pos.y, kTolerance);
        EXPECT_EQ(mine->coins[i].isPocketed, theirs[0].coins[i].isPocketed);
    }
    EXPECT_NEAR(mine->red.pos.x, theirs[0].red.pos.x, kTolerance);
    EXPECT_NEAR(mine->red.pos.y, theirs[0].red.pos.y, kTolerance);
    EXPECT_NEAR(mine->striker.pos.y, theirs[0].striker.pos.y, kTolerance);
    // Two boards on which nothing happened would agree as well. Red leaving the centre shows that
    // the comparison is about a real strike.
    EXPECT_NE(mine->red.pos, CoinVector2(0, 0)) << "the strike moved the pack";
}

TEST_F(CarromGameManagerTest, AStrikeWhoseTurnChangesBeforeItRestsSendsNoSubmitTurn) {
    Playing();
    Serve(kStriked);
    // Just 0.04 s of play, so the strike is still running when the turn changes.
    Pump(2);
    // 400 frames are 8 s of game time, enough for the coins to come to rest and for a late report
    // to appear.
    ServeAndPlay(R"(turnchange#{"gameId":"C1","turnId":4,"activePlayer":"asha","maxTurnTime":15,"remainingTime":15})", 400);
    EXPECT_TRUE(FramesNamed("submitTurn").empty()) << (FramesNamed("submitTurn").empty() ? "" : FramesNamed("submitTurn")[0]);
}

TEST_F(CarromGameManagerTest, EndingsCloseWithTheirReasons) {
    struct Case {
        const char* name;
        // The action gets the fixture as an argument, so the table needs no captures, and each row
        // can serve frames, wait or press a button.
        std::function<void(CarromGameManagerTest&)> act;
        const char* reason;
    };
    const Case cases[] = {
        {"leave", [](CarromGameManagerTest& t) { t.manager->LeaveTable(); }, "Leave Table"},
        {"seat cancel", [](CarromGameManagerTest& t) { t.Serve(R"(seatcancel#{"gameId":"C1","leftPlayer":"asha"})"); },
         "Opponent did not enter"},
        {"fraud",
         [](CarromGameManagerTest& t) {
             t.Serve(R"(fraud#{"gameId":"C1","code":"F1","message":"x"})");
             // Fraud does not close by itself in this case: the notice comes first, and pressing
             // its button leads to the close request.
             ASSERT_TRUE(t.PumpUntil([&] { return static_cast<bool>(t.screen.noticeButton); }));
             t.screen.noticeButton();
         },
         "Fraud Detected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playing();
        // Cleared after the match is set up, so the list checked below holds just what this ending
        // caused.
        records.clear();
        c.act(*this);
        Pump(80);  // the close request goes out after its delay
        EXPECT_EQ(CloseReasons(), std::vector<std::string>{c.reason});
        // Counted before the emoji is sent. An id the screen knows is used, so an unchanged count
        // points to the ended session and not to an unknown emoji.
        const std::size_t sent = Session::Testing::ClientFrames(server_.AllReceived()).size();
        manager->SendEmoji("e1");
        Pump(5);
        EXPECT_EQ(Session::Testing::ClientFrames(server_.AllReceived()).size(), sent) << "nothing after the end";
        // The cases share one fixture, so the ended match is cleared before Playing starts the
        // next one.
        ApplicationContainer::Instance().ClearGameData();
        screen.noticeButton = nullptr;
    }
    // The server keeps the frames of all three cases, so this is a total over the loop.
    EXPECT_EQ(FramesNamed("close").size(), 1u) << "only leaving sends close#";
}

TEST_F(CarromGameManagerTest, TheResultRecordNamesBothPlayersWithTheirRoundsWon) {
    Playing(MakeTable("classic_bo3"));
    // Asha won two rounds to one. The server sends scores and rounds as numbers, while the host
    // record is expected to carry them as strings, "2" and "25".
    Serve(R"(result#{"gameId":"C1","scores":[{"playerName":"asha","totalScore":25,"roundsWon":2},{"playerName":"ravi","totalScore":12,"roundsWon":1}],"cause":"FULL_SCORE","winnerName":"asha"})");
    ASSERT_TRUE(PumpUntil([&] { return Result() != nullptr; }, 400));
    EXPECT_TRUE(HasEvent("GAME_RESULT"));
    const auto& users = Result()->data.at("users").as_array();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].at("name"), "asha");
    EXPECT_EQ(users[0].at("status"), "W");
    EXPECT_EQ(users[0].at("roundsWon"), "2");
    EXPECT_EQ(users[0].at("score"), "25");
    EXPECT_EQ(users[1].at("status"), "L");
    EXPECT_EQ(users[1].at("roundsWon"), "1");
    EXPECT_NE(std::find(screen.calls.begin(), screen.calls.end(), "ShowResult(asha)"), screen.calls.end());
}

TEST_F(CarromGameManagerTest, AUserNotEnteredResultShowsNothingAndNamesNobody) {
    Playing();
    Serve(R"(result#{"gameId":"C1","scores":[],"cause":"USER_NOT_ENTERED"})");
    ASSERT_TRUE(PumpUntil([&] { return Result() != nullptr; }, 400));
    const auto& users = Result()->data.at("users").as_array();
    // The record keeps its two user entries even though the server sent no scores; the names are
    // left empty.
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].at("name"), "");
    EXPECT_EQ(users[1].at("name"), "");
    // Matches on the start of the call, so a ShowResult with any winner, even an empty one, would
    // fail.
    for (const auto& call : screen.calls) EXPECT_EQ(call.rfind("ShowResult", 0), std::string::npos);
}

TEST_F(CarromGameManagerTest, AnEmojiOutsideTheLibraryIsIgnored) {
    Playing();
    ServeAndPlay(R"(receiveMessage#{"playerName":"ravi","emojiId":"e2"})", 10);
    // The id is looked up in the screen's library and fails there, so it never reaches ShowEmoji.
    // The known "e2" before it proves that messages do get through.
    ServeAndPlay(R"(receiveMessage#{"playerName":"ravi","emojiId":"../../etc"})", 10);
    std::vector<std::string> shown;
    for (const auto& call : screen.calls)
        if (call.rfind("ShowEmoji", 0) == 0)
            shown.push_back(call);
    EXPECT_EQ(shown, std::vector<std::string>{"ShowEmoji(ravi,e2)"});
}

TEST_F(CarromGameManagerTest, ADroppedSocketIsWonBackWithRconAndPlayResumes) {
    Playing();
    server_.Drop(server_.ConnectionCount() - 1);
    // The check-in left its answer here. Without emptying it the wait below would end at once,
    // before any reconnection request.
    pendingAnswer = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(pendingAnswer); }));
    EXPECT_EQ(restUrls.back(), "http://rest.test/api/reconnection");
    pendingAnswer();
    ASSERT_TRUE(PumpUntil([&] { return !FramesNamed("rcon").empty(); }));
    // The first socket and the one opened after the drop; a third would mean that the client
    // connected twice.
    EXPECT_EQ(server_.ConnectionCount(), 2u);
    // The "rcona" frame brings back the seats, colours, round and scores together, so no "seats"
    // or "start" follows it.
    ServeAndPlay(R"(rcona#{"gameId":"C1","gameType":"classic_regular","whitePlayer":"asha","seats":[{"playerName":"asha","seatPos":1},{"playerName":"ravi","seatPos":2}],"roundId":1,"activePlayer":"ravi","scores":[{"playerName":"asha"},{"playerName":"ravi"}]})");
    ServeAndPlay(R"(turnchange#{"gameId":"C1","turnId":5,"activePlayer":"ravi","maxTurnTime":15,"remainingTime":15})");
    Serve(R"(striked#{"gameId":"C1","turnId":5,"activePlayer":"ravi","strikerPos":{"x":0,"y":2.3},"strikerForce":{"x":0,"y":-1.5}})");
    ASSERT_TRUE(PumpUntil([&] { return !FramesNamed("submitTurn").empty(); }));
    // The turn opened after the reconnect is the one reported, which shows that the client took up
    // the new turn and not turn 3 from before the drop.
    EXPECT_NE(FramesNamed("submitTurn")[0].find(R"("turnId":5)"), std::string::npos);
}

TEST_F(CarromGameManagerTest, AReconnectionWaitRunsOnceAndTheLookupsAreBoundedWithGrowingPauses) {
    Playing();
    const std::size_t before = restUrls.size();
    server_.Drop(server_.ConnectionCount() - 1);
    // The loss is reported by hand on top of the dropped socket, so the manager may hear of it
    // more than once from the start.
    manager->ChannelDisconnected();
    std::vector<double> lookupsAt;
    double now = 0;
    // The limit is 4000 steps of 0.05 s, or 200 s of game time, so a client that never gives up
    // ends the loop instead of hanging the test.
    for (int i = 0; i < 4000 && CloseReasons().empty(); ++i) {
        if (i == 10) {
            manager->ChannelDisconnected();  // the same loss reported again half a second later
        }
        Tick(0.05f);
        now += 0.05;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        // True when a request has been made beyond those already noted. Its game time is recorded
        // and it is failed at once, so the gaps between entries are the client's own pauses.
        if (restUrls.size() > before + lookupsAt.size()) {
            lookupsAt.push_back(now);
            pendingFailure();  // the reconnection lookup cannot reach the service
        }
        // The final notice waits for its button, and the close request that ends this loop follows
        // the press.
        if (screen.noticeButton) {
            screen.noticeButton();
            screen.noticeButton = nullptr;
        }
    }
    ASSERT_EQ(lookupsAt.size(), 8u) << "eight lookups, then the match is given up";
    // A wait started over by the report at 0.5 s would push the first lookup back by that much and
    // past this bound.
    EXPECT_LE(lookupsAt[0], 1.2) << "the second report did not start the wait over";
    // Starts at 2 because comparing two neighbouring pauses takes three lookups. The slack of 0.1
    // is two steps of the loop, since times are known only to the step.
    for (std::size_t i = 2; i < lookupsAt.size(); ++i) {
        EXPECT_GE(lookupsAt[i] - lookupsAt[i - 1], lookupsAt[i - 1] - lookupsAt[i - 2] - 0.1)
            << "the pause never shrinks";
    }
    // The pause before the fourth lookup must be close to four seconds, so a constant short pause,
    // which the loop above would accept, fails here.
    EXPECT_GE(lookupsAt[3] - lookupsAt[2], 3.9) << "it grows";
    EXPECT_NE(std::find(screen.calls.begin(), screen.calls.end(), "Notice(Game Unavailable)"), screen.calls.end());
    EXPECT_EQ(CloseReasons(), std::vector<std::string>{"Refailed"});
}

}  // namespace
}  // namespace Korvell::Games::Carrom
