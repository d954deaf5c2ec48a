// A Ludo table played over a real channel against a scripted server: the game manager,
// the table screen and the real main-thread dispatcher in one engine, a loopback
// WebSocket server sending exactly the frames a case needs. Assertions are on the frames
// the server receives, the overlay and the screen; the player acts through pointer taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "games/ludo/api/LudoApiManager.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/ui/screen/LudoScreenSceneBuilder.h"
#include "networking/support/TestWebSocketServer.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Ludo {
namespace {

using Networking::Testing::TestWebSocketServer;

// SetUp hands this to SessionTiming and TearDown puts 1000 back, so a session second is a
// twentieth of its usual length while a case runs.
constexpr int kSecondMs = 50;  // one protocol second in these tests

TestWebSocketServer::Options ServerOptions() {
    TestWebSocketServer::Options options;
    // The cookie step is acknowledged at once.
    options.autoReply = [](const std::string& frame) -> std::optional<std::string> {
        // With a start position of 0, rfind can match only at index 0, so this is a prefix test
        // that never scans the rest of the frame.
        if (frame.rfind("awsAlbCookie#", 0) == 0) {
            return std::string("awsAlbCookieAck#{}");
        }
        // Other frames get no automatic answer, so each case decides when the connect, seats,
        // start and refresh replies go out.
        return std::nullopt;
    };
    return options;
}

// Only the turn id and the active player vary. TurnChange(1, "alice") gives turn 1 to the local
// player, because MakeTable seats alice under that name. The name is pasted in unescaped, so it
// must hold no quotes or backslashes.
std::string TurnChange(int turnId, const std::string& active) {
    return "turnchange#{\"gameId\":\"G1\",\"turnId\":" + std::to_string(turnId) + ",\"activePlayer\":\"" +
           active +
           "\",\"maxTurnTime\":15,\"remainingTime\":15,\"gameTime\":300,\"players\":["
           "{\"playerIndex\":0,\"playerName\":\"alice\",\"assignedPawnType\":\"blue\"},"
           "{\"playerIndex\":1,\"playerName\":\"bob\",\"assignedPawnType\":\"red\"}]}";
}

// Names, pawn colours and seat indexes must agree with the players list in TurnChange, and the
// game id with MakeTable.
const char* kSeats =
    R"(seats#{"gameId":"G1","seats":[{"playerName":"alice","assignedPawnType":"blue","playerIndex":0},)"
    R"({"playerName":"bob","assignedPawnType":"red","playerIndex":1}],"noOfPawnsInBase":4})";
const char* kStart = R"(start#{"gameId":"G1","gameType":"speed_regular","gameTime":300})";

class LudoTableWireTest : public Engine::Testing::EngineFixture {
  protected:
    // The order matters: the config and the REST transport are in place before the manager exists,
    // and the manager gets its screen before the first tick. The server is a member, so its
    // address is already available here.
    void SetUp() override {
        EngineFixture::SetUp();
        Session::SessionTiming::SetSecondMs(kSecondMs);
        LudoBuildConfig config;
        config.apiURL = "http://rest.test/api/";
        config.socketURL = server_.Url("127.0.0.1", "/ludo");
        LudoEnvConfig::activeConfig = config;
        // Stands in for the REST service: it answers inside the call, before returning, and names
        // the loopback server as the node to connect to. The failure callback is left unnamed and
        // is never invoked.
        LudoApiManager::Instance().SetTransport([this](const std::string& url, const std::string&, const auto&,
                                                       auto ok, auto) {
            restCalls_.push_back(url);
            ok(R"({"status":200,"nodeIP":")" + server_.Url("127.0.0.1", "/ludo") + R"(","awsalbcookie":"c1"})");
        });
        // Keeps the JSON of each record handed to the native side, so that cases can look for
        // results and close requests, which do not travel over the socket.
        Common::NativePlatformCommunicator::SetRecordObserver(
            [this](const std::string& json, bool) { records_.push_back(json); });
        Common::MainThreadDispatcher::CreateInScene();
        overlay_ = Common::OverlayMessage::CreateInScene();
        ui_ = LudoScreenSceneBuilder::BuildWithPopups(nullptr, nullptr);
        manager_ = Engine::GameObject::Create("LudoGameManager")->AddComponent<LudoGameManager>();
        manager_->uiManager = ui_;
        Tick();
    }

    // The manager goes first, with a tick after it, while the transport, observer and config it
    // ran with are still in place. The rest is process-wide state: the transport and observer
    // lambdas capture this fixture and must not outlive it, and later tests need the normal second
    // length.
    void TearDown() override {
        Engine::GameObject::Destroy(&manager_->gameObject());
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        LudoApiManager::Instance().SetTransport({});
        Common::NativePlatformCommunicator::SetRecordObserver(nullptr);
        Common::NativePlatformCommunicator::Reset();
        LudoEnvConfig::activeConfig.reset();
        Session::SessionTiming::SetSecondMs(1000);
        EngineFixture::TearDown();
    }

    // The argument changes only isRealTable. The id G1 and the player alice are what the scripted
    // frames refer to, so changing either here means changing those frames too.
    static Table MakeTable(bool realMoney) {
        Table table;
        table.isRealTable = realMoney;
        table.gameDefinition.gameId = "G1";
        table.gameDefinition.gameType = "speed_regular";
        table.gameDefinition.players = 2;
        table.gameDefinition.player_count = 2;
        table.gameDefinition.authToken = "tok-1";
        table.gamePlayer.playerName = "alice";
        table.gamePlayer.userId = "u1";
        table.deviceInfo.deviceId = "d1";
        return table;
    }

    // Frames the server received on its latest connection, heartbeats left out.
    std::vector<std::string> Frames() const {
        std::vector<std::string> out;
        // The count is unsigned, so subtracting 1 from zero below would wrap to a huge index.
        if (server_.ConnectionCount() == 0) {
            return out;
        }
        // Each frame is a copy, trimmed of trailing newlines before the comparison, so a heartbeat
        // received as "G#" plus a newline is dropped as well.
        for (auto frame : server_.Received(server_.ConnectionCount() - 1)) {
            while (!frame.empty() && frame.back() == '\n') frame.pop_back();
            if (frame != "G#") {
                out.push_back(frame);
            }
        }
        return out;
    }
    // Callers include the '#' in the prefix: "start" alone would also count "startA#". Counts
    // cover the latest connection only, so they begin again from zero after a reconnect.
    std::size_t CountStartingWith(const std::string& prefix) const {
        const auto frames = Frames();
        return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const std::string& f) {
            return f.rfind(prefix, 0) == 0;
        }));
    }

    // Pumps frames (0.05 s of frame time, a millisecond of real time between them) until
    // `done`, bounded by real time.
    template <class Done>
    bool PumpUntil(Done done, std::chrono::milliseconds bound = std::chrono::milliseconds(5000)) {
        // The condition is tested before the deadline, so one that already holds returns true
        // without a tick. The steady clock keeps the bound unaffected by changes to the system
        // time.
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            Tick(0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs a fixed number of frames, for checks that something does not happen and so offer no
    // condition to wait for. Pump(40) is 40 × 0.05 = 2 seconds of frame time but only some 40
    // milliseconds or more of real time.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            Tick(0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Launches, checks in, connects, and has the server start the match with this
    // player's turn.
    void StartedOwnTurn(bool realMoney = true) {
        manager_->Initialize(MakeTable(realMoney));
        ASSERT_TRUE(PumpUntil([&] { return CountStartingWith("con#") == 1; }));
        // Safe from wrapping because a "con#" frame has just been seen, which needs at least one
        // connection.
        const std::size_t connection = server_.ConnectionCount() - 1;
        server_.Send(connection, R"(cona#{"gameId":"G1","counter":0})");
        server_.Send(connection, kSeats);
        server_.Send(connection, kStart);
        Pump(30);  // the start's busy window passes
        server_.Send(connection, TurnChange(1, "alice"));
        ASSERT_TRUE(PumpUntil([&] { return ui_->CanRoll(); }));
    }

    // A player's tap on the roll button, through the pointer.
    void TapRollButton() {
        // The position comes from the current layout, so moving the button does not break the
        // cases. The tap gives no result here; callers pump frames and then look at what the
        // server received.
        const Engine::Rect rect = ui_->rollButton()->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
        Engine::Input::InjectTap(0, rect.center());
    }

    // Read afresh on each call, so it follows the client to a new connection. At least one
    // connection must exist, or the subtraction wraps.
    std::size_t Connection() const { return server_.ConnectionCount() - 1; }

    // Declared first and therefore destroyed last among these members.
    TestWebSocketServer server_{ServerOptions()};
    std::vector<std::string> restCalls_;
    std::vector<std::string> records_;
    Common::OverlayMessage* overlay_ = nullptr;
    GamePlayUIManager* ui_ = nullptr;
    LudoGameManager* manager_ = nullptr;
};

TEST_F(LudoTableWireTest, TheRefreshAnswerIsAppliedEvenWhenTheTurnChangeFollowsAtOnce) {
    StartedOwnTurn();
    // Sets the baseline: the start has been acknowledged once, so the wait for a count of 2 below
    // can be met only by a second acknowledgement on this same connection.
    ASSERT_EQ(CountStartingWith("startA#"), 1u);
    Common::NativePlatformCommunicator::applicationStateDidChange("didEnterBackground");
    Pump(2);
    Common::NativePlatformCommunicator::applicationStateDidChange("willEnterForeground");
    ASSERT_TRUE(PumpUntil([&] { return CountStartingWith("refresh#") == 1; }));
    EXPECT_TRUE(overlay_->IsShown());
    // The server's answer: the refresh and, at once, the current turn change.
    server_.Send(Connection(), R"(refresh#{"gameId":"G1","gameType":"speed_regular","gameTime":280})");
    server_.Send(Connection(), TurnChange(2, "alice"));
    // Both frames reach the client before its next frame, as they do from a real server.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(PumpUntil([&] { return CountStartingWith("startA#") == 2; })) << "no startA# after refresh#";
    ASSERT_TRUE(PumpUntil([&] { return !overlay_->IsShown(); })) << "the Reconnecting overlay stays up";
    ASSERT_TRUE(PumpUntil([&] { return ui_->CanRoll(); }));
    TapRollButton();
    EXPECT_TRUE(PumpUntil([&] { return CountStartingWith("rollDice#") == 1; }))
        << "a tap on the roll button after the return sends no roll";
}

// Both events are raised with no tick between them, and the logs are expected in the order raised:
// pause first, then focus.
TEST_F(LudoTableWireTest, PauseAndFocusChangesSendClientLogsOnAFreeTableToo) {
    StartedOwnTurn(/*realMoney=*/false);
    Engine::Application::RaisePause(true);
    Engine::Application::RaiseFocus(false);
    // Also guards the indexing below, since logs[0] and logs[1] exist only if two "db#" frames
    // arrived.
    ASSERT_TRUE(PumpUntil([&] { return CountStartingWith("db#") == 2; }));
    const auto frames = Frames();
    std::vector<std::string> logs;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(logs),
                 [](const std::string& f) { return f.rfind("db#", 0) == 0; });
    EXPECT_NE(logs[0].find(R"("data":"[OnApplicationPause] paused : True","trigger":"OnApplicationPause")"),
              std::string::npos)
        << logs[0];
    EXPECT_NE(logs[1].find(R"("data":"[OnApplicationFocus] focus : False","trigger":"OnApplicationFocus")"),
              std::string::npos)
        << logs[1];
}

TEST_F(LudoTableWireTest, FramesForAnotherTableAndAResultWithoutPlayersDoNotEndTheMatch) {
    StartedOwnTurn();
    // Three frames carry another table's id, one result has an empty body, and the last names this
    // table but lists no players.
    for (const char* frame : {R"(result#{"gameId":"OTHER","cause":"FULL_SCORE","players":[{"playerName":"bob"}]})",
                              R"(seatcancel#{"gameId":"OTHER","leftPlayer":"alice"})",
                              R"(fraud#{"gameId":"OTHER","code":"F1","message":"another table"})", "result#{}",
                              R"(result#{"gameId":"G1","cause":"FULL_SCORE","players":[]})"}) {
        server_.Send(Connection(), frame);
    }
    Pump(100);  // five seconds: a result record would have gone out
    EXPECT_TRUE(ui_->CanRoll()) << "the match ended";
    EXPECT_EQ(server_.OpenConnectionCount(), 1u);
    for (const auto& record : records_) {
        EXPECT_EQ(record.find(R"("type":"result")"), std::string::npos) << record;
        EXPECT_EQ(record.find(R"("type":"closeClient")"), std::string::npos) << record;
    }
    // The table's own result still ends it.
    server_.Send(Connection(),
                 R"(result#{"gameId":"G1","cause":"FULL_SCORE","players":[{"playerName":"alice","isWinner":true,"rank":1},)"
                 R"({"playerName":"bob","rank":2}],"winners":["alice"]})");
    // This also shows that the search text matches a real result record, so finding none in the
    // loop above means something.
    EXPECT_TRUE(PumpUntil([&] {
        return std::any_of(records_.begin(), records_.end(),
                           [](const std::string& r) { return r.find(R"("type":"result")") != std::string::npos; });
    }));
}

// The name becomes the test's suffix, so it may hold only letters, digits and underscores.
struct EndingNotice {
    const char* name;
    const char* frame;   // what the server sends
    const char* reason;  // the close request's reason
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it, failures would print the raw bytes of the struct.
void PrintTo(const EndingNotice& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter, because the fixture already brings in the GoogleTest
// base class.
class LudoEndingNoticeTest : public LudoTableWireTest, public ::testing::WithParamInterface<EndingNotice> {};

TEST_P(LudoEndingNoticeTest, NothingMoreIsSentForTheTableAndTheCloseRequestFollows) {
    StartedOwnTurn();
    // Marks where the frames from before the notice end; whatever follows this index was sent
    // after it.
    const std::size_t before = Frames().size();
    server_.Send(Connection(), GetParam().frame);
    ASSERT_TRUE(PumpUntil([&] { return !ui_->CanRoll(); }));
    TapRollButton();
    Pump(40);  // two seconds: the close request is due after one
    const auto frames = Frames();
    // Comparing the tail with an empty vector makes a failure print the unexpected frames
    // themselves. Heartbeats are already filtered out, so they cannot cause one.
    EXPECT_EQ(std::vector<std::string>(frames.begin() + static_cast<std::ptrdiff_t>(before), frames.end()),
              std::vector<std::string>{})
        << "frames sent after the notice";
    EXPECT_EQ(server_.OpenConnectionCount(), 0u) << "the channel stays open";
    const auto close = std::find_if(records_.begin(), records_.end(), [](const std::string& r) {
        return r.find(R"("type":"closeClient")") != std::string::npos;
    });
    // Must be an ASSERT, since the next line dereferences the iterator.
    ASSERT_NE(close, records_.end());
    EXPECT_NE(close->find(GetParam().reason), std::string::npos) << *close;
}

// The fraud notice has no gameId and still ends the match, while the one marked OTHER in the
// earlier case is ignored. Its expected reason differs from the server's message in the capital D,
// and the search is case-sensitive, so echoing the message would not pass.
INSTANTIATE_TEST_SUITE_P(
    Notices, LudoEndingNoticeTest,
    ::testing::Values(EndingNotice{"ownSeatCancelled", R"(seatcancel#{"gameId":"G1","leftPlayer":"alice"})",
                                   "Opponent did not enter"},
                      EndingNotice{"fraud", R"(fraud#{"code":"F1","message":"Fraud detected on this table"})",
                                   "Fraud Detected"}),
    [](const ::testing::TestParamInfo<EndingNotice>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Korvell::Games::Ludo
