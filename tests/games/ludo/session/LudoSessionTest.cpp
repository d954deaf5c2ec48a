// The Ludo session stack driven end to end from text frames: a loopback WebSocket
// server plays the game server; the assertions are on the frames it receives, the
// table, the registered timers and the game-manager calls, in order.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "games/ludo/session/STimer.h"
#include "networking/support/TestWebSocketServer.h"
#include "networking/support/Wait.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "session/services/MainThreadGateway.h"
#include "session/support/SessionTestSupport.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Ludo {
namespace {

using Networking::Testing::DrainFor;
using Networking::Testing::DrainUntil;
using Networking::Testing::TestWebSocketServer;
using Networking::Websockets::ConnectionManager;
using Networking::Websockets::ThreadMonitors;

// Timers built on this second run at a quarter of real time, so a three-second countdown ends
// after about 750 ms. Frame time handed to Update is not scaled by it: a one-second window there
// still needs 1.0.
constexpr int kSecondMs = 250;  // one protocol second in these tests

// Three separate pumps move a match forward, and a test must pick the right one. The Drain helpers
// run the main-thread queue, where frames are handled; RunDispatched runs the actions meant for
// the game manager; Update passes frame time, which releases messages held back by a busy window.
// A check that skips one of them can see a state from before the message took effect.
class LudoSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before a match is launched, so the timers that the match registers are created with
        // the short second.
        Session::SessionTiming::SetSecondMs(kSecondMs);
        // Presence alone is tested, so even an empty value of the variable turns full logging on.
        if (std::getenv("KORVELL_TEST_LOG"))
            Common::Debugger::Debug::SetLogLevel(Common::Debugger::LogLevel::All);
        // From here on, actions dispatched to the main thread wait in the gateway until
        // RunDispatched, which lets a test look at the state between dispatch and execution.
        gateway_.Install();
        manager_ = std::make_shared<Testing::RecordingGameManager>();
        ApplicationContainer::Instance().SetGameManager(manager_);
        LudoBuildConfig config;
        config.socketURL = server_.Url();
        // Connect compares the cookie frame with this value literally, so the two have to change
        // together.
        config.awsalbcookie = "sticky-1";
        LudoEnvConfig::activeConfig = config;
    }

    void TearDown() override {
        // The match ends first, while the manager and the gateway are still in place; what is left
        // in the queue is then dropped instead of running after the fixture's objects are gone.
        ApplicationContainer::Instance().ClearGameData();
        ApplicationContainer::Instance().SetGameManager(nullptr);
        Engine::MainThreadQueue::Clear();
        // The backend set by Install belongs to gateway_, a member that dies with the fixture, so
        // it must not stay registered. The second's length and the active config are static too
        // and would otherwise carry over into the next test.
        Session::MainThreadGateway::SetBackend({});
        Session::SessionTiming::SetSecondMs(1000);
        LudoEnvConfig::activeConfig.reset();
    }

    // The game type together with isRealTable forms the key by which an encoder and a service are
    // chosen; "speed_special" is used further down as a key that has neither. The player, game and
    // device values reappear literally in the expected frames.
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
        // Taken before anything is launched, so that FramesStartingWith leaves out the frames of
        // earlier rounds when a test launches several matches.
        frameBase_ = Frames().size();
        name_ = ApplicationContainer::Instance().InitializeHandlers(table);
        // Has to follow InitializeHandlers, which sets up the handlers to be counted, and precede
        // the opening of the channel. A message handled without being counted would leave Serve
        // waiting for a change that does not come.
        Session::Testing::RegisterCounted(ApplicationContainer::Instance().handlers(), handled_);
        GameIO::Instance().InitializeGameChannel(*Live());
        return name_;
    }

    // Null once the match has ended, for example after a result, so tests that go on past that
    // point ask for the table by name instead of dereferencing this.
    std::shared_ptr<Table> Live() const { return ApplicationContainer::Instance().GetTable(name_); }

    // Frames the server got from the client, without the line feed and without
    // heartbeats ("G#", whose timing is the heartbeat's own), over all connections.
    std::vector<std::string> Frames() const { return Session::Testing::ClientFrames(server_.AllReceived()); }

    std::vector<std::string> FramesOf(std::size_t connection) const {
        return Session::Testing::ClientFrames(server_.Received(connection));
    }

    // The count is a total over all connections since the fixture was built, not since the last
    // launch; callers add the number of earlier frames themselves.
    bool WaitFrames(std::size_t count) {
        return DrainUntil([&] { return Frames().size() >= count; });
    }

    // Plays the dispatcher: runs every action dispatched so far, in order.
    void RunDispatched() { gateway_.Run(); }

    // The server sends a frame; the client handles it on this (the main) thread.
    void Serve(std::size_t connection, const std::string& frame) {
        // The wait ends when the handler count rises, whichever message raised it. A name without
        // a handler would not raise it and would run into the time limit, so such a frame is sent
        // through server_ directly.
        const std::size_t before = handled_;
        server_.Send(connection, frame);
        // A failed ASSERT leaves just this helper, not the calling test, which carries on and is
        // reported as failed.
        ASSERT_TRUE(DrainUntil([&] { return handled_ > before; })) << frame;
    }

    // Timers are registered as table name, hyphen, entry, so this sees the current launch alone. A
    // timer of an earlier match must be looked up by its own full name.
    bool HasTimer(std::string_view entry) const {
        return ThreadMonitors::Instance().GetTimer(name_ + "-" + std::string(entry)) != nullptr;
    }

    // Connects: cookie step, acknowledgement, connect message. Returns the frames seen.
    // A late frame of an earlier connection may reach the server after the new
    // connection's first one, so the cookie step is read on the new connection itself.
    void Connect(std::size_t framesBefore) {
        // The argument is the total of frames before connecting. With 6, this waits for the
        // seventh frame, the cookie, and the last line for the eighth, the connect or reconnect
        // message.
        ASSERT_TRUE(WaitFrames(framesBefore + 1));
        // Takes the newest connection, provided it is not the one already acknowledged and has
        // sent something. After a drop the old connection is still counted, so without the second
        // condition the acknowledgement could go to the dead one.
        ASSERT_TRUE(DrainUntil([&] {
            const std::size_t count = server_.ConnectionCount();
            return count > 0 && count - 1 != acknowledged_ && !FramesOf(count - 1).empty();
        }));
        current_ = server_.ConnectionCount() - 1;
        acknowledged_ = current_;
        ASSERT_EQ(FramesOf(current_).front(), R"(awsAlbCookie#{"gameId":"G1","cookie":"sticky-1"})");
        // The connect message is held until this acknowledgement arrives, which is why its frame
        // is awaited after this line and not together with the cookie.
        Serve(current_, "awsAlbCookieAck#{}");
        ASSERT_TRUE(WaitFrames(framesBefore + 2));
    }

    // Launches, connects and has the server acknowledge: frames "awsAlbCookie#", "con#".
    void Acknowledged(const Table& table = MakeTable(),
                      const std::string& cona = R"(cona#{"gameId":"G1","counter":0})") {
        // Read before launching, since the cookie may reach the server as soon as the channel
        // opens and would then be counted as an earlier frame.
        const std::size_t base = Frames().size();
        Launch(table);
        Connect(base);
        Serve(current_, cona);
        // The handler has merely dispatched the calls to the game manager; they are run here so
        // that a test starts with them already recorded.
        RunDispatched();
    }

    // Plays `frame` and lets any busy window pass in frame time.
    void ServeAndSettle(const std::string& frame, double seconds = 2.0) {
        Serve(current_, frame);
        // Order matters: the frame is handled first, then time passes to release it if it was
        // held, then the dispatched calls run. Two seconds exceed the one-second window that a
        // start or a turn change opens.
        ApplicationContainer::Instance().Update(seconds);
        RunDispatched();
    }

    std::vector<std::string> FramesStartingWith(std::string_view prefix) const {
        std::vector<std::string> out;
        const auto frames = Frames();
        for (std::size_t i = frameBase_; i < frames.size(); ++i) {
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // prefix test. Passing the hash as part of the prefix keeps "con#" from matching
            // "cona#".
            if (frames[i].rfind(prefix, 0) == 0)
                out.push_back(frames[i]);
        }
        return out;
    }

    // Compares whole lines, arguments included, against the list since it was last cleared. Tests
    // that loop over cases clear the list between rounds, or a call from the round before would
    // satisfy the check.
    bool Called(std::string_view call) const {
        return std::find(manager_->calls.begin(), manager_->calls.end(), call) != manager_->calls.end();
    }

    std::shared_ptr<const GameEncoder> Encoder() const {
        return EncoderLocator::GetGameEncoder("speed_regular", true);
    }

    TestWebSocketServer server_;
    std::shared_ptr<Testing::RecordingGameManager> manager_;
    std::string name_;
    Session::Testing::RecordingGateway gateway_;
    // Serve compares this count before and after sending to learn that the frame has been handled.
    std::atomic<std::size_t> handled_{0};
    std::size_t frameBase_ = 0;  // client frames before the current launch
    std::size_t current_ = 0;    // the server's connection of the current channel
    // The largest size_t equals no connection index, so the first connection, index 0, passes the
    // check in Connect.
    std::size_t acknowledged_ = static_cast<std::size_t>(-1);  // the connection that got the cookie ack
};

// The totals given to WaitFrames follow the client's frames: 1 cookie, 2 con, 3 ps, 4 startA, 5
// rollDice, 6 movePawn, and after the drop 7 cookie and 8 rcon. Adding a client frame in the
// middle shifts the later totals and the argument of the second Connect.
TEST_F(LudoSessionTest, FullMatchSendsTheProtocolsFramesInOrder) {
    Launch(MakeTable());
    EXPECT_EQ(Live()->tableName.rfind("G1-", 0), 0u);
    Connect(0);
    const std::string con = Frames().back();
    // Comparing with the encoder covers the whole frame; the literal prefix below also pins the
    // leading fields, which an error in the encoder would otherwise change on both sides at once.
    EXPECT_EQ(con, Encoder()->GetGameConnect(*Live()));
    EXPECT_EQ(
        con.rfind(R"(con#{"authToken":"tok-secret","gameId":"G1","gametype":"speed_regular","userId":"u1")",
                  0),
        0u);

    // Sent in capitals because message names are matched in any case. The acknowledgement ends the
    // connection time-out "To", and its counter of 30, being above zero, starts the wait
    // countdown.
    Serve(0, R"(CONA#{"gameId":"G1","playerName":"alice","counter":30,"turnTime":30})");
    EXPECT_FALSE(HasTimer("To"));
    EXPECT_TRUE(HasTimer("ConAckTimer"));
    RunDispatched();
    // The wait countdown's first tick may be dispatched before the step's own calls; both
    // show the server's counter.
    auto config = std::find(manager_->calls.begin(), manager_->calls.end(), "SetGameConfigData(30)");
    // Both checks guard the step back by one element below: an iterator at the end or at the
    // beginning must not be used that way.
    ASSERT_NE(config, manager_->calls.end());
    ASSERT_NE(config, manager_->calls.begin());
    EXPECT_EQ(*(config - 1), "SetConnected(30)");
    // From here the wait countdown ticks too; the checks below skip its SetConnected.

    Serve(
        0,
        R"(seats#{"gameId":"G1","seats":[{"playerName":"bob","assignedPawnType":"red","playerIndex":1},)"
        R"({"playerName":"alice","profilePic":"a.png","assignedPawnType":"blue","playerIndex":0}],"noOfPawnsInBase":4})");
    // The player's seat is found by name, not by position: alice is the second entry of the list,
    // and her colour and picture are copied to the table's own player.
    EXPECT_EQ(Live()->gamePlayer.assignedPawnType, "blue");
    EXPECT_EQ(Live()->gamePlayer.profilePicture, "a.png");
    EXPECT_EQ(Live()->noOfPawnsToBeKeptInBase, 4);

    // The start time is cut to whole seconds, so 3.9 counts as 3 and the countdown shows 3, 2, 1,
    // 0. The message also ends the wait countdown.
    Serve(0, R"(stime#{"startTime":3.9,"activePlayer":""})");
    EXPECT_FALSE(HasTimer("ConAckTimer"));
    EXPECT_TRUE(HasTimer("STimer"));
    ASSERT_TRUE(WaitFrames(3));  // "ps#" at the tick showing 2
    // Once the timer has removed itself the last tick has been dispatched, so the recorded list is
    // complete when the dispatched actions run.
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
    // Running the dispatched actions here shows that the turn change was not among them: the start
    // is still the last call.
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "StartGame(start)");
    // After 0.9 s the turn is still 0; the next 0.1 s completes the one-second window and the
    // table takes turn 1. The table and the turn timer change during Update, the game manager
    // hears of it when the dispatched action runs.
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
    // Checked before time passes, to show that the roll is held back by the window and not just
    // slow.
    EXPECT_NE(manager_->calls.back(), "DiceRolled(6)");
    ApplicationContainer::Instance().Update(1.0);
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "DiceRolled(6)");
    Serve(
        0,
        R"(pawnMoved#{"activePlayer":"alice","gameId":"G1","turnId":1,"rolledNumber":6,"pawnMoved":{"id":2}})");
    ApplicationContainer::Instance().Update(1.0);
    // A pawn move ends the turn clock as soon as it is applied, before its dispatched call has
    // run.
    EXPECT_FALSE(HasTimer("TurnTimer"));
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "PawnMoved(2)");

    // The connection drops; the game manager reconnects the channel.
    server_.Drop(0);
    // No dispatched action is run here: the disconnect reaches the manager while the main-thread
    // queue is drained, not by way of the gateway.
    ASSERT_TRUE(DrainUntil(
        [&] { return !manager_->calls.empty() && manager_->calls.back() == "ChannelDisconnected"; }));
    // The recording manager just notes the disconnect, so the test makes the reconnecting call
    // itself.
    ConnectionManager::Instance().ConnectWith(name_, true);
    Connect(6);
    // The turn and the active player in this frame show that the table outlived the dropped
    // connection; a new match would report turn 0.
    EXPECT_EQ(Frames().back(), Encoder()->GetGameReConnect(*Live()));
    EXPECT_EQ(
        Frames().back().rfind(
            R"(rcon#{"gameId":"G1","turnId":1,"roundId":0,"playerName":"alice","activePlayer":"alice","deviceId":"dev-1","userId":"u1"})",
            0),
        0u);
    // The server numbers connections from 0, so the one opened after the drop is 1.
    Serve(1, R"(rcona#{"gameId":"G1","roundId":3,"gameStarted":true,"seats":[],"counter":0})");
    ApplicationContainer::Instance().Update(1.0);  // "rcona" arrived while a window may be open
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "SetRconData(3)");
    EXPECT_EQ(Live()->roundId, 3);

    Serve(1, R"(result#{"gameId":"G1","cause":"FULL_SCORE","winners":["alice"]})");
    ApplicationContainer::Instance().Update(2.0);  // the reconnection's window may still be open
    RunDispatched();
    EXPECT_EQ(manager_->calls.back(), "SetResult(FULL_SCORE)");
    // A result ends the whole match: the table is removed and no timer stays registered, the
    // heartbeat's included.
    EXPECT_EQ(ApplicationContainer::Instance().GetTable(name_), nullptr);
    EXPECT_TRUE(ThreadMonitors::Instance().TimerNames().empty());

    std::vector<std::string> calls;
    for (const auto& c : manager_->calls) {
        // How many of these two calls are made depends on ticks and heartbeats, so they are left
        // out to keep the list exact on slow and fast runs alike.
        if (c.rfind("SetConnected", 0) != 0 && c.rfind("OnNetworkStrength", 0) != 0)
            calls.push_back(c);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"SetGameConfigData(30)", "ArrangeSeatsOnTable(blue)",
                                               "StartGame(start)", "TurnChange(1,alice)", "DiceRolled(6)",
                                               "PawnMoved(2)", "ChannelDisconnected", "SetRconData(3)",
                                               "SetResult(FULL_SCORE)"}));
    std::vector<std::string> protocol;
    // Keeps the name and its hash: "con#{...}" has the hash at 3, so 4 characters remain. Without
    // a hash, find returns npos, adding 1 wraps to 0, and the empty name fails the comparison.
    for (const auto& f : Frames()) protocol.push_back(f.substr(0, f.find('#') + 1));
    EXPECT_EQ(protocol, (std::vector<std::string>{"awsAlbCookie#", "con#", "ps#", "startA#", "rollDice#",
                                                  "movePawn#", "awsAlbCookie#", "rcon#"}));
}

TEST_F(LudoSessionTest, ACookieHeldWhenTheChannelOpensGoesOutFromTheFrameThatDeliversTheOpen) {
    // The configured cookie is held from the channel's set-up, so the open's frame sends
    // it: no further frame (event phase) is needed before the server has it.
    Launch(MakeTable());
    // DrainUntil runs frames, so it must stop at the moment the channel reports the open. The wait
    // after it polls without draining, which is what makes a cookie left for a later frame fail
    // the test.
    ASSERT_TRUE(DrainUntil([&] {
        const auto channel = ConnectionManager::Instance().GetIOHandler(name_);
        return channel && channel->GetStatus() == "Connected";
    }));
    // No frame runs from here on.
    ASSERT_TRUE(Networking::Testing::WaitUntil([&] { return !Frames().empty(); }, std::chrono::seconds(5)))
        << "the cookie frame waited for a later frame";
    EXPECT_EQ(Frames(), (std::vector<std::string>{R"(awsAlbCookie#{"gameId":"G1","cookie":"sticky-1"})"}));
}

TEST_F(LudoSessionTest, HeartbeatAnswerCountsWithOrWithoutItsHash) {
    Acknowledged();
    Serve(0, "g#");  // strength 5 -> 6, reported
    Serve(0, "G");   // at 6: counted, nothing reported
    // The report needs both pumps: draining handles the answer, and the condition itself runs what
    // that dispatched.
    ASSERT_TRUE(DrainUntil([&] {
        RunDispatched();
        return Called("OnNetworkStrengthUpdated(6)");
    }));
    // Leaves time for a second, unwanted report to arrive; without it the count of 1 could be
    // taken too early.
    DrainFor(std::chrono::milliseconds(20));
    RunDispatched();
    EXPECT_EQ(std::count(manager_->calls.begin(), manager_->calls.end(), "OnNetworkStrengthUpdated(6)"), 1);
}

TEST_F(LudoSessionTest, EveryCatalogueNameHasAHandlerAndStatusHasNone) {
    // Handlers are registered without a channel being opened, so no server traffic is involved
    // here.
    ApplicationContainer::Instance().InitializeHandlers(MakeTable());
    for (const char* name : {"cona",
                             "g",
                             "error",
                             "seats",
                             "stime",
                             "start",
                             "turnchange",
                             "dicerolled",
                             "pawnmoved",
                             "disconnected",
                             "rcona",
                             "seatcancel",
                             "result",
                             "fraud",
                             "refresh",
                             "closea",
                             "rf",
                             "turnskippeda",
                             "receivemessage",
                             "networkstrength",
                             "nodemismatch",
                             "awsalbcookieack"}) {
        EXPECT_NE(Networking::Websockets::ApplicationContext::GetHandler(name), nullptr) << name;
    }
    // The list above holds 22 names. The equal size means that a newly added handler fails this
    // test until its name is listed.
    EXPECT_EQ(ApplicationContainer::Instance().handlers().size(), 22u);
    EXPECT_EQ(Networking::Websockets::ApplicationContext::GetHandler("status"), nullptr);
}

TEST_F(LudoSessionTest, ATurnChangeDiscardsAnimationsStillQueuedForTheMainThread) {
    Acknowledged();
    ServeAndSettle(R"(turnchange#{"turnId":1,"activePlayer":"bob","maxTurnTime":30,"remainingTime":30})");
    // Plain Serve, because ServeAndSettle would also run the dispatched roll. The roll has to be
    // dispatched but not yet started for the next turn change to discard it.
    Serve(current_, R"(diceRolled#{"turnId":1,"rolledNumber":4})");
    ApplicationContainer::Instance().Update(2);  // dispatched, not yet run
    ServeAndSettle(R"(turnchange#{"turnId":2,"activePlayer":"alice","maxTurnTime":30,"remainingTime":30})");
    EXPECT_FALSE(Called("DiceRolled(4)"));
    EXPECT_EQ(manager_->calls.back(), "TurnChange(2,alice)");
}

TEST_F(LudoSessionTest, ImmediateMessagesActWithoutTheQueue) {
    struct Case {
        std::string frame;
        std::string call;
        bool closesChannel;
    };
    const Case cases[] = {
        {R"(disconnected#{"disconnectedPlayer":"bob"})", "OnPlayerDisconnected(bob)", false},
        {R"(fraud#{"code":"F1","message":"collusion"})", "FraudOnGame(F1)", true},
        {"nodeMisMatch#", "OnNodeMisMatch", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        Table table = MakeTable();
        // Given a value so that the node mismatch can be seen to empty it. The cookie frame still
        // carries the configured cookie, which Connect checks.
        table.gameDefinition.awsAlbCookie = "host-cookie";
        Acknowledged(table);
        // Inside a start window: immediate messages must not wait for it.
        Serve(current_, R"(start#{"gameTime":100})");
        ASSERT_TRUE(HasTimer("GameTimer"));
        // No Update follows, so frame time stands still and the window stays open; a message that
        // waited for it would not be recorded.
        Serve(current_, c.frame);
        RunDispatched();
        EXPECT_TRUE(Called(c.call));
        // A channel closed by a message stays registered with the status "Closed", unlike after a
        // result, when it can no longer be found.
        auto channel = ConnectionManager::Instance().GetIOHandler(name_);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->GetStatus() == "Closed", c.closesChannel);
        if (c.call == "FraudOnGame(F1)") {
            EXPECT_FALSE(HasTimer("GameTimer"));
        }
        if (c.call == "OnNodeMisMatch") {
            EXPECT_EQ(Live()->gameDefinition.awsAlbCookie, "");
        }
        ApplicationContainer::Instance().ClearGameData();
        manager_->calls.clear();
    }
}

TEST_F(LudoSessionTest, RefreshIsAppliedAsAReplayedStart) {
    Acknowledged();
    ServeAndSettle(R"(refresh#{"gameId":"G1","gameTime":100})");
    EXPECT_TRUE(Called("StartGame(refresh)"));
    EXPECT_TRUE(Live()->gameStarted);
    // Waiting is needed because the frame goes out through the connection and reaches the server
    // some time after the start was applied.
    ASSERT_TRUE(DrainUntil([&] { return !FramesStartingWith("startA#").empty(); }));
}

TEST_F(LudoSessionTest, AStrengthReportWithoutATableIsDropped) {
    Acknowledged();
    // Held across the deactivation below, so that a report can still be made once its table is
    // gone.
    auto listener = GameIO::Instance().Listener();
    listener->NumberofHBFail(3);
    ASSERT_TRUE(DrainUntil([&] {
        RunDispatched();
        return Called("OnNetworkStrengthUpdated(3)");
    }));
    // Deactivating drops the match with all its timers; the report of 2 that follows has no table
    // to belong to.
    ApplicationContainer::Instance().OnDeactivated();
    EXPECT_TRUE(ThreadMonitors::Instance().TimerNames().empty());
    listener->NumberofHBFail(2);
    DrainFor(std::chrono::milliseconds(20));
    RunDispatched();
    EXPECT_FALSE(Called("OnNetworkStrengthUpdated(2)"));
}

TEST_F(LudoSessionTest, EnvelopeEdgesNamesCaseHashInBodyAndUnknownNames) {
    Acknowledged();
    // Sent without Serve, whose wait would fail for a name no handler counts. The chat message
    // after it proves that the channel still works.
    server_.Send(0, "bogus#{}");  // no handler: ignored, and the channel goes on
    // The envelope is split at its first hash, so the one inside the emoji id stays part of the
    // body.
    ServeAndSettle(R"(ReceiveMessage#{"gameId":"G1","emojiId":"smile#2"})");
    EXPECT_TRUE(Called("ReceiveChatMessage(smile#2)"));
    ServeAndSettle(R"(SEATCANCEL#{"gameId":"G1","leftPlayer":"bob","assignedPawnType":"Blue"})");
    EXPECT_TRUE(Called("SeatCancel(bob,4)"));  // "Blue" is no colour
}

TEST_F(LudoSessionTest, AMalformedBodyEndsOnlyThatMessage) {
    Acknowledged();
    // First a body cut off in the middle, then well-formed JSON with the wrong type. Both still
    // count as handled, so Serve returns, and the valid seats afterwards show that nothing was
    // left blocked.
    ServeAndSettle(R"(seats#{"gameId":"G1","seats":[{"playerName":"alice")");
    ServeAndSettle(R"(seats#{"seats":"not a list"})");
    EXPECT_FALSE(Called("ArrangeSeatsOnTable(blue)"));
    ServeAndSettle(R"(seats#{"gameId":"G1","seats":[{"playerName":"alice","assignedPawnType":"blue"}]})");
    EXPECT_TRUE(Called("ArrangeSeatsOnTable(blue)"));
}

TEST_F(LudoSessionTest, SeatsWithoutThisPlayerAreNotShown) {
    Acknowledged();
    // Seats are matched by exact name, and "Alice" differs from "alice", so the table keeps its
    // empty seats and colour. The close acknowledgement, in contrast, accepts the player's name in
    // any case.
    ServeAndSettle(R"(seats#{"gameId":"G1","seats":[{"playerName":"Alice","assignedPawnType":"red"}]})");
    EXPECT_FALSE(Called("ArrangeSeatsOnTable(red)"));
    EXPECT_TRUE(Live()->seats.empty());
    EXPECT_EQ(Live()->gamePlayer.assignedPawnType, "");
}

TEST_F(LudoSessionTest, ConaWithCounterZeroStopsTheTimeOutAndMakesTheChannelWritable) {
    Acknowledged();
    // A counter of 0 leaves nothing to wait for: the time-out is stopped as usual, but no wait
    // countdown takes its place.
    EXPECT_FALSE(HasTimer("To"));
    EXPECT_FALSE(HasTimer("ConAckTimer"));
    EXPECT_EQ(manager_->calls.front(), "SetConnected(0)");
    ConnectionManager::Instance().WriteDataOnServer(name_, Encoder()->GetCloseData(*Live()));
    // Two frames come from connecting, so the third is the close message; its arrival proves that
    // the channel accepts writes after the acknowledgement.
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_EQ(Frames().back(),
              R"(close#{"gameId":"G1","turnId":0,"roundId":0,"playerName":"alice","activePlayer":""})");
}

TEST_F(LudoSessionTest, GameClockStartsOnlyForAWholeSecondAtStartButAlwaysOnATurnChange) {
    Acknowledged();
    // Half a second is less than one whole second, so the match starts without a game clock.
    ServeAndSettle(R"(start#{"gameId":"G1","gameTime":0.5})");
    EXPECT_TRUE(Live()->gameStarted);
    DrainFor(std::chrono::milliseconds(20));
    RunDispatched();
    EXPECT_TRUE(manager_->gameClock.empty());
    // With the same lack of time, a turn change starts the clock all the same, and it shows a
    // single 0.
    ServeAndSettle(
        R"(turnchange#{"turnId":4,"activePlayer":"bob","maxTurnTime":30,"remainingTime":30,"gameTime":0})");
    EXPECT_EQ(Live()->activePlayer, "bob");
    EXPECT_EQ(Live()->turnId, 4);
    ASSERT_TRUE(DrainUntil([&] {
        RunDispatched();
        return !manager_->gameClock.empty();
    }));
    EXPECT_EQ(manager_->gameClock, (std::vector<int>{0}));
}

TEST_F(LudoSessionTest, ASecondResultFindsNoTableAndDoesNothing) {
    Acknowledged();
    ServeAndSettle(R"(result#{"gameId":"G1","cause":"OPPONENT_LEFT","winners":["alice"]})");
    EXPECT_TRUE(Called("SetResult(OPPONENT_LEFT)"));
    EXPECT_EQ(ApplicationContainer::Instance().GetTable(name_), nullptr);
    EXPECT_EQ(ConnectionManager::Instance().GetIOHandler(name_), nullptr);
    // Comparing the number of calls catches any call that the second result might cause, whatever
    // its name.
    const auto calls = manager_->calls.size();
    // The channel is gone: a late frame cannot even arrive. Hand it to the listener directly.
    GameIO::Instance().Listener()->ReadMessage(R"(result#{"cause":"FULL_SCORE"})");
    // Lets time pass so that a result held in the queue would come out and be noticed, instead of
    // staying hidden.
    ApplicationContainer::Instance().Update(2);
    RunDispatched();
    EXPECT_EQ(manager_->calls.size(), calls);
}

TEST_F(LudoSessionTest, InTheBackgroundOnlyRfIsApplied) {
    Acknowledged();
    // The frames below are still received and counted as handled, but the table and the game
    // manager stay untouched until "rf#".
    Live()->isAppInBackground = true;
    ServeAndSettle(R"(turnchange#{"turnId":2,"activePlayer":"alice","maxTurnTime":30,"remainingTime":30})");
    ServeAndSettle(R"(diceRolled#{"turnId":2,"rolledNumber":3})");
    EXPECT_EQ(Live()->turnId, 0);
    EXPECT_FALSE(Called("DiceRolled(3)"));
    ServeAndSettle("rf#");
    EXPECT_TRUE(Called("OnReFailed"));
    EXPECT_TRUE(ThreadMonitors::Instance().TimerNames().size() <= 1);  // at most the heartbeat
}

TEST_F(LudoSessionTest, CloseAckForThisPlayerGoesBackAndForAnotherOnlyStopsTheTurnClock) {
    Acknowledged();
    // The game time starts the match clock beside the turn clock, so the two acknowledgements can
    // be told apart: bob's stops the turn clock alone, the player's own stops both and closes the
    // channel.
    ServeAndSettle(
        R"(turnchange#{"turnId":1,"activePlayer":"bob","maxTurnTime":30,"remainingTime":30,"gameTime":100})");
    ASSERT_TRUE(HasTimer("TurnTimer"));
    ServeAndSettle(R"(closea#{"gameId":"G1","leftPlayer":"bob"})");
    EXPECT_TRUE(Called("ClosePlayer(bob,stay)"));
    EXPECT_FALSE(HasTimer("TurnTimer"));
    EXPECT_TRUE(HasTimer("GameTimer"));
    // Written in capitals to show that the leaving player is compared with this one regardless of
    // case.
    ServeAndSettle(R"(closea#{"gameId":"G1","leftPlayer":"ALICE"})");
    EXPECT_TRUE(Called("ClosePlayer(ALICE,back)"));
    EXPECT_FALSE(HasTimer("GameTimer"));
    auto channel = ConnectionManager::Instance().GetIOHandler(name_);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetStatus(), "Closed");
}

TEST_F(LudoSessionTest, AFailedTurnChangeIsReportedToTheServer) {
    Acknowledged();
    // Makes the manager throw "board not ready"; the session catches it and sends the text to the
    // server in a "db#" frame.
    manager_->failTurnChange = true;
    ServeAndSettle(R"(turnchange#{"turnId":3,"activePlayer":"bob","maxTurnTime":30,"remainingTime":30})");
    ASSERT_TRUE(WaitFrames(3));
    const std::string db = Frames().back();
    // Just the beginning is compared, because the send time after it differs from run to run.
    EXPECT_EQ(
        db.rfind(R"(db#{"gameId":"G1","turnId":3,"roundId":0,"playerName":"alice","activePlayer":"bob",)"
                 R"("data":"Exception on try-catch block of PostExecuteTurnChange: board not ready.",)"
                 R"("trigger":"PostExecuteTurnChange","sendtime":)",
                 0),
        0u)
        << db;
}

TEST_F(LudoSessionTest, TurnClockSendsTteOnlyWhenThisPlayersOwnTurnRunsOut) {
    struct Case {
        const char* activePlayer;
        bool pawnMoved;
        std::size_t tte;
    };
    // The three rounds vary one condition at a time: own turn expiring, another player's turn
    // expiring, and own turn ended early by a pawn move.
    for (const Case& c : {Case{"alice", false, 1}, Case{"bob", false, 0}, Case{"alice", true, 0}}) {
        SCOPED_TRACE(c.activePlayer + std::string(c.pawnMoved ? " moved" : ""));
        manager_->turnClock.clear();
        Acknowledged();
        ServeAndSettle(std::string(R"(turnchange#{"turnId":7,"activePlayer":")") + c.activePlayer +
                       R"(","maxTurnTime":30,"remainingTime":2.7,"gameTime":100})");
        if (c.pawnMoved) {
            ServeAndSettle(R"(pawnMoved#{"turnId":7,"pawnMoved":{"id":1}})");
        }
        // After a pawn move the timer is already gone and this returns at once; otherwise 2 s at
        // 250 ms run out in about half a second.
        ASSERT_TRUE(DrainUntil([&] { return !HasTimer("TurnTimer"); }));
        DrainFor(std::chrono::milliseconds(20));
        RunDispatched();
        EXPECT_EQ(FramesStartingWith("tte#").size(), c.tte);
        if (!c.pawnMoved) {
            ASSERT_FALSE(manager_->turnClock.empty());
            EXPECT_LE(manager_->turnClock.front(), 2.0f);  // 2.7 truncates to 2 s left
            EXPECT_GT(manager_->turnClock.front(), 1.5f);
            EXPECT_EQ(manager_->turnClock.back(), 0.0f);
            // Read backwards the values must be ascending, so the displayed time does not rise at
            // any update. Equal neighbours are allowed.
            EXPECT_TRUE(std::is_sorted(manager_->turnClock.rbegin(), manager_->turnClock.rend()));
        }
        if (c.tte) {
            EXPECT_EQ(
                FramesStartingWith("tte#").front(),
                R"(tte#{"gameId":"G1","turnId":7,"roundId":0,"playerName":"alice","activePlayer":"alice"})");
        }
        ApplicationContainer::Instance().ClearGameData();
    }
}

TEST_F(LudoSessionTest, StartCountdownSendsPsAtTwoAndShowsOnlyForLudoKeys) {
    struct Case {
        const char* startTime;
        std::vector<int> shown;
        std::size_t ps;
    };
    // The frame goes out on the tick that shows 2. Starting at 2 or 5 passes it once; 1.9 is cut
    // to 1 and starts below it, so no frame is sent. The times are strings so that they enter the
    // JSON exactly as written.
    for (const Case& c :
         {Case{"2", {2, 1, 0}, 1}, Case{"1.9", {1, 0}, 0}, Case{"5", {5, 4, 3, 2, 1, 0}, 1}}) {
        SCOPED_TRACE(c.startTime);
        manager_->startCountdown.clear();
        // A second game type with a service of its own, to show that the countdown is displayed
        // for more than "speed_regular".
        Acknowledged(MakeTable("classic_regular"));
        Serve(current_, std::string(R"(stime#{"startTime":)") + c.startTime + "}");
        ASSERT_TRUE(DrainUntil([&] { return !HasTimer("STimer"); }));
        DrainFor(std::chrono::milliseconds(20));
        RunDispatched();
        EXPECT_EQ(FramesStartingWith("ps#").size(), c.ps);
        EXPECT_EQ(manager_->startCountdown, c.shown);
        ApplicationContainer::Instance().ClearGameData();
    }
}

TEST_F(LudoSessionTest, StartCountdownOfAnotherKeyIsNotShownButStillSendsPs) {
    Launch(MakeTable("speed_special"));
    ASSERT_TRUE(WaitFrames(1));  // the cookie; no service or encoder serves this key
    // No service handles an acknowledgement for this key, so the channel is made writable by hand;
    // the countdown's frame could not go out otherwise.
    ConnectionManager::Instance().GetIOHandler(name_)->WritableInfo("set", true);
    auto snapshot = ApplicationContainer::Instance().GetSnapshot(name_);
    // Registered directly under the usual name, so HasTimer finds it. Starting at 3, it passes the
    // tick for 2 and sends its frame without displaying anything.
    ThreadMonitors::Instance().AddTimer(name_ + "-STimer",
                                        std::make_shared<STimer>(3, kSecondMs, name_, snapshot));
    ASSERT_TRUE(DrainUntil([&] { return !HasTimer("STimer"); }));
    DrainFor(std::chrono::milliseconds(20));
    RunDispatched();
    EXPECT_EQ(FramesStartingWith("ps#"),
              (std::vector<std::string>{R"(ps#{"gameId":"G1","playerName":"alice"})"}));
    EXPECT_TRUE(manager_->startCountdown.empty());
}

TEST_F(LudoSessionTest, TwoLaunchesInARowStopTheFirstMatchAndRenameTheTable) {
    // The counter of 30 keeps a wait countdown running, so that the second launch has a timer to
    // stop.
    Acknowledged(MakeTable(), R"(cona#{"counter":30})");
    const std::string first = name_;
    ASSERT_TRUE(HasTimer("ConAckTimer"));
    Launch(MakeTable());
    EXPECT_NE(name_, first);
    // Looked up by the first name, since HasTimer already uses the new one.
    EXPECT_EQ(ThreadMonitors::Instance().GetTimer(first + "-ConAckTimer"), nullptr);
    EXPECT_EQ(ConnectionManager::Instance().GetIOHandler(first), nullptr);
    EXPECT_EQ(ApplicationContainer::Instance().GetTable(first), nullptr);
    GameIO::Instance().InitializeGameChannel(*Live());  // twice for one table: one channel
    // One connection from each launch makes two. The short drain afterwards gives a third one,
    // caused by the repeated call, time to appear.
    ASSERT_TRUE(DrainUntil([&] { return server_.ConnectionCount() == 2; }));
    DrainFor(std::chrono::milliseconds(50));
    EXPECT_EQ(server_.ConnectionCount(), 2u);
}

TEST_F(LudoSessionTest, AFreeTableIsServedByThePlayServiceAndAnUnknownKeyByNone) {
    Table free = MakeTable();
    free.isRealTable = false;
    Acknowledged(free);
    // The acknowledgement carries no turn time, which is read as 0. That the connect message was
    // sent at all shows that a free table has an encoder too.
    EXPECT_TRUE(Called("SetGameConfigData(0)"));
    ApplicationContainer::Instance().ClearGameData();
    manager_->calls.clear();

    Launch(MakeTable("speed_special"));
    ASSERT_TRUE(WaitFrames(frameBase_ + 1));
    Serve(server_.ConnectionCount() - 1, "awsAlbCookieAck#{}");
    // Handed over directly, since the unknown key sends no connect message that a server would
    // acknowledge.
    GameIO::Instance().Listener()->ReadMessage(R"(cona#{"counter":5})");
    DrainFor(std::chrono::milliseconds(50));
    RunDispatched();
    EXPECT_TRUE(FramesStartingWith("con#").empty());  // no encoder serves the key
    EXPECT_TRUE(manager_->calls.empty());             // no service either
    // Still running because no service took the acknowledgement that would have stopped it.
    EXPECT_TRUE(HasTimer("To"));
}

}  // namespace
}  // namespace Korvell::Games::Ludo
