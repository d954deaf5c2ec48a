// The Ludo session stack driven end to end from text frames: a loopback WebSocket
// server plays the game server; the assertions are on the frames it receives, the
// table, the registered timers and the game-manager calls, in order.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cstdlib>
#include "common/debugger/Debug.h"
#include "engine/loop/MainThreadQueue.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/GameEncoder.h"
#include "games/ludo/session/GameIO.h"
#include "games/ludo/session/GameListener.h"
#include "games/ludo/session/RecordingGameManager.h"
#include "networking/support/TestWebSocketServer.h"
#include "networking/support/Wait.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "session/services/MainThreadGateway.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Ludo {
namespace {

using Networking::Testing::DrainFor;
using Networking::Testing::DrainUntil;
using Networking::Testing::TestWebSocketServer;
using Networking::Websockets::ConnectionManager;
using Networking::Websockets::ThreadMonitors;

constexpr int kSecondMs = 250;  // one protocol second in these tests

// Passes every message on to the real handler and counts it, so a test knows when the
// client has handled a frame.
class CountingHandler : public Networking::Websockets::Handler {
  public:
    CountingHandler(std::shared_ptr<Handler> inner, std::atomic<std::size_t>& count)
        : inner_(std::move(inner)), count_(count) {}
    void Handle(const std::shared_ptr<Networking::Websockets::Command>& command) override {
        inner_->Handle(command);
        ++count_;
    }

  private:
    std::shared_ptr<Handler> inner_;
    std::atomic<std::size_t>& count_;
};

class LudoSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Session::SessionTiming::SetSecondMs(kSecondMs);
        if (std::getenv("KORVELL_TEST_LOG"))
            Common::Debugger::Debug::SetLogLevel(Common::Debugger::LogLevel::All);
        Session::MainThreadGateway::SetBackend({[this](Session::MainThreadGateway::Action a) {
                                                    std::lock_guard lock(mutex_);
                                                    dispatched_.push_back(std::move(a));
                                                },
                                                [this] {
                                                    std::lock_guard lock(mutex_);
                                                    dispatched_.clear();
                                                }});
        manager_ = std::make_shared<Testing::RecordingGameManager>();
        ApplicationContainer::Instance().SetGameManager(manager_);
        LudoBuildConfig config;
        config.socketURL = server_.Url();
        config.awsalbcookie = "sticky-1";
        LudoEnvConfig::activeConfig = config;
    }

    void TearDown() override {
        ApplicationContainer::Instance().ClearGameData();
        ApplicationContainer::Instance().SetGameManager(nullptr);
        Engine::MainThreadQueue::Clear();
        Session::MainThreadGateway::SetBackend({});
        Session::SessionTiming::SetSecondMs(1000);
        LudoEnvConfig::activeConfig.reset();
    }

    static Table MakeTable(const std::string& gameType = "speed_regular") {
        Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "G1";
        table.gameDefinition.gameType = gameType;
        table.gameDefinition.authToken = "tok-secret";
        table.gameDefinition.players = 2;
        table.gamePlayer.playerName = "alice";
        table.gamePlayer.userId = "u1";
        table.deviceInfo.deviceId = "dev-1";
        return table;
    }

    // Starts a match and opens its channel; returns the table's name.
    std::string Launch(const Table& table) {
        name_ = ApplicationContainer::Instance().InitializeHandlers(table);
        std::map<std::string, std::shared_ptr<Networking::Websockets::Handler>> counted;
        for (const auto& [key, handler] : ApplicationContainer::Instance().handlers()) {
            counted[key] = std::make_shared<CountingHandler>(handler, handled_);
        }
        Networking::Websockets::ApplicationContext::CreateHandlers(counted);
        GameIO::Instance().InitializeGameChannel(*Live());
        return name_;
    }

    std::shared_ptr<Table> Live() const { return ApplicationContainer::Instance().GetTable(name_); }

    // Frames the server got from the client, without the line feed and without
    // heartbeats ("G#", whose timing is the heartbeat's own), over all connections.
    std::vector<std::string> Frames() const {
        std::vector<std::string> out;
        for (auto frame : server_.AllReceived()) {
            while (!frame.empty() && frame.back() == '\n') frame.pop_back();
            if (frame != "G#")
                out.push_back(frame);
        }
        return out;
    }

    bool WaitFrames(std::size_t count) {
        return DrainUntil([&] { return Frames().size() >= count; });
    }

    // Plays the dispatcher: runs every action dispatched so far, in order.
    void RunDispatched() {
        for (;;) {
            Session::MainThreadGateway::Action next;
            {
                std::lock_guard lock(mutex_);
                if (dispatched_.empty()) {
                    return;
                }
                next = std::move(dispatched_.front());
                dispatched_.pop_front();
            }
            next();
        }
    }

    // The server sends a frame; the client handles it on this (the main) thread.
    void Serve(std::size_t connection, const std::string& frame) {
        const std::size_t before = handled_;
        server_.Send(connection, frame);
        ASSERT_TRUE(DrainUntil([&] { return handled_ > before; })) << frame;
    }

    bool HasTimer(std::string_view entry) const {
        return ThreadMonitors::Instance().GetTimer(name_ + "-" + std::string(entry)) != nullptr;
    }

    // Connects: cookie step, acknowledgement, connect message. Returns the frames seen.
    void Connect(std::size_t connection, std::size_t framesBefore) {
        ASSERT_TRUE(WaitFrames(framesBefore + 1));
        ASSERT_EQ(Frames().back(), R"(awsAlbCookie#{"gameId":"G1","cookie":"sticky-1"})");
        Serve(connection, "awsAlbCookieAck#{}");
        ASSERT_TRUE(WaitFrames(framesBefore + 2));
    }

    std::shared_ptr<const GameEncoder> Encoder() const {
        return EncoderLocator::GetGameEncoder("speed_regular", true);
    }

    TestWebSocketServer server_;
    std::shared_ptr<Testing::RecordingGameManager> manager_;
    std::string name_;
    std::mutex mutex_;
    std::deque<Session::MainThreadGateway::Action> dispatched_;
    std::atomic<std::size_t> handled_{0};
};

TEST_F(LudoSessionTest, FullMatchSendsTheProtocolsFramesInOrder) {
    Launch(MakeTable());
    EXPECT_EQ(Live()->tableName.rfind("G1-", 0), 0u);
    Connect(0, 0);
    const std::string con = Frames().back();
    EXPECT_EQ(con, Encoder()->GetGameConnect(*Live()));
    EXPECT_EQ(
        con.rfind(R"(con#{"authToken":"tok-secret","gameId":"G1","gametype":"speed_regular","userId":"u1")",
                  0),
        0u);

    Serve(0, R"(CONA#{"gameId":"G1","playerName":"alice","counter":30,"turnTime":30})");
    EXPECT_FALSE(HasTimer("To"));
    EXPECT_TRUE(HasTimer("ConAckTimer"));
    RunDispatched();
    ASSERT_GE(manager_->calls.size(), 2u);
    EXPECT_EQ(manager_->calls[0], "SetConnected(30)");
    EXPECT_EQ(manager_->calls[1], "SetGameConfigData(30)");
    // From here the wait countdown ticks too; the checks below skip its SetConnected.

    Serve(
        0,
        R"(seats#{"gameId":"G1","seats":[{"playerName":"bob","assignedPawnType":"red","playerIndex":1},)"
        R"({"playerName":"alice","profilePic":"a.png","assignedPawnType":"blue","playerIndex":0}],"noOfPawnsInBase":4})");
    EXPECT_EQ(Live()->gamePlayer.assignedPawnType, "blue");
    EXPECT_EQ(Live()->gamePlayer.profilePicture, "a.png");
    EXPECT_EQ(Live()->noOfPawnsToBeKeptInBase, 4);

    Serve(0, R"(stime#{"startTime":3.9,"activePlayer":""})");
    EXPECT_FALSE(HasTimer("ConAckTimer"));
    EXPECT_TRUE(HasTimer("STimer"));
    ASSERT_TRUE(WaitFrames(3));  // "ps#" at the tick showing 2
    ASSERT_TRUE(DrainUntil([&] { return !HasTimer("STimer"); }));
    EXPECT_EQ(Frames().back(), R"(ps#{"gameId":"G1","playerName":"alice"})");
    RunDispatched();
    EXPECT_EQ(manager_->startCountdown, (std::vector<int>{3, 2, 1, 0}));

    Serve(0, R"(start#{"gameId":"G1","gameType":"speed","gameTime":600})");
    EXPECT_TRUE(HasTimer("GameTimer"));
    RunDispatched();
    ASSERT_TRUE(WaitFrames(4));
    EXPECT_EQ(Frames().back(),
              R"(startA#{"gameId":"G1","turnId":0,"roundId":0,"playerName":"alice","activePlayer":""})");

    // Inside the start's one-second window: the turn change waits a second.
    Serve(
        0,
        R"(turnchange#{"gameId":"G1","turnId":1,"activePlayer":"alice","maxTurnTime":30,"remainingTime":29,"gameTime":590})");
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "StartGame(start)");
    ApplicationContainer::Instance().Update(0.9);
    EXPECT_EQ(Live()->turnId, 0);
    ApplicationContainer::Instance().Update(0.1);
    EXPECT_EQ(Live()->turnId, 1);
    EXPECT_TRUE(HasTimer("TurnTimer"));
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "TurnChange(1,alice)");

    // The player rolls and moves; the server answers.
    ConnectionManager::Instance().WriteDataOnServer(name_, Encoder()->GetRollDice(*Live()));
    ConnectionManager::Instance().WriteDataOnServer(name_, Encoder()->GetMovePawn(*Live(), 2));
    ASSERT_TRUE(WaitFrames(6));
    // Within the turn change's renewed window each waits a second (run on a frame of its own
    // here: a pawn move discards dispatched actions not yet started).
    Serve(0, R"(diceRolled#{"activePlayer":"alice","gameId":"G1","turnId":1,"rolledNumber":6})");
    EXPECT_NE(manager_->calls.back(), "DiceRolled(6)");
    ApplicationContainer::Instance().Update(1.0);
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "DiceRolled(6)");
    Serve(
        0,
        R"(pawnMoved#{"activePlayer":"alice","gameId":"G1","turnId":1,"rolledNumber":6,"pawnMoved":{"id":2}})");
    ApplicationContainer::Instance().Update(1.0);
    EXPECT_FALSE(HasTimer("TurnTimer"));
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "PawnMoved(2)");

    // The connection drops; the game manager reconnects the channel.
    server_.Drop(0);
    ASSERT_TRUE(DrainUntil(
        [&] { return !manager_->calls.empty() && manager_->calls.back() == "ChannelDisconnected"; }));
    ConnectionManager::Instance().ConnectWith(name_, true);
    Connect(1, 6);
    EXPECT_EQ(Frames().back(), Encoder()->GetGameReConnect(*Live()));
    EXPECT_EQ(
        Frames().back().rfind(
            R"(rcon#{"gameId":"G1","turnId":1,"roundId":0,"playerName":"alice","activePlayer":"alice","deviceId":"dev-1","userId":"u1"})",
            0),
        0u);
    Serve(1, R"(rcona#{"gameId":"G1","roundId":3,"gameStarted":true,"seats":[],"counter":0})");
    ApplicationContainer::Instance().Update(1.0);  // "rcona" arrived while a window may be open
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "SetRconData(3)");
    EXPECT_EQ(Live()->roundId, 3);

    Serve(1, R"(result#{"gameId":"G1","cause":"FULL_SCORE","winners":["alice"]})");
    ApplicationContainer::Instance().Update(2.0);  // the reconnection's window may still be open
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "SetResult(FULL_SCORE)");
    EXPECT_EQ(ApplicationContainer::Instance().GetTable(name_), nullptr);
    EXPECT_TRUE(ThreadMonitors::Instance().TimerNames().empty());

    std::vector<std::string> calls;
    for (const auto& c : manager_->calls) {
        if (c.rfind("SetConnected", 0) != 0 && c.rfind("OnNetworkStrength", 0) != 0)
            calls.push_back(c);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"SetGameConfigData(30)", "ArrangeSeatsOnTable(blue)",
                                               "StartGame(start)", "TurnChange(1,alice)", "DiceRolled(6)",
                                               "PawnMoved(2)", "ChannelDisconnected", "SetRconData(3)",
                                               "SetResult(FULL_SCORE)"}));
    std::vector<std::string> protocol;
    for (const auto& f : Frames()) protocol.push_back(f.substr(0, f.find('#') + 1));
    EXPECT_EQ(protocol, (std::vector<std::string>{"awsAlbCookie#", "con#", "ps#", "startA#", "rollDice#",
                                                  "movePawn#", "awsAlbCookie#", "rcon#"}));
}

}  // namespace
}  // namespace Korvell::Games::Ludo
