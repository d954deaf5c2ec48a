// The Carrom session on the shared stack driven from text frames: a loopback WebSocket
// server plays the game server; the assertions are on the frames it receives, the
// registered timers and the game-manager calls, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "engine/loop/MainThreadQueue.h"
#include "engine/support/EngineFixture.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/GameEncoder.h"
#include "games/carrom/session/GameService.h"
#include "games/carrom/session/RecordingCarromManager.h"
#include "networking/support/TestWebSocketServer.h"
#include "networking/support/Wait.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ConnectionManager.h"
#include "session/channel/GameIO.h"
#include "session/services/MainThreadGateway.h"
#include "session/support/SessionTestSupport.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Carrom {
namespace {

using Networking::Testing::DrainUntil;
using Networking::Testing::TestWebSocketServer;
using Networking::Websockets::ThreadMonitors;

// Handed to SessionTiming in SetUp, so the 15-second turns sent below last about 600 ms of real
// time. Raising it slows every wait on a countdown.
constexpr int kSecondMs = 40;  // one protocol second in these tests

// Both names matter: "asha" is the local player that MakeTable sets, and a turn change is honoured
// only for a player seated here.
const char* kSeats = R"(seats#{"gameId":"C1","seats":[{"playerName":"asha","seatPos":1},{"playerName":"ravi","seatPos":2}]})";

// Drives one client session by hand. Launch connects, Serve delivers a frame and returns once the
// client has handled it, RunDispatched plays the manager calls that frame queued, and Settle does
// both with a busy window passed in between. A test uses Serve when it must look at the state
// between handling and playing; otherwise Settle is enough.
class CarromSessionTest : public Engine::Testing::EngineFixture {
  protected:
    // Nothing connects here. The gateway, the recording manager and the loopback address only have
    // to be in place before Launch, which opens the channel.
    void SetUp() override {
        EngineFixture::SetUp();
        Session::SessionTiming::SetSecondMs(kSecondMs);
        gateway_.Install();
        manager_ = std::make_shared<Testing::RecordingCarromManager>();
        ApplicationContainer::Instance().SetGameManager(manager_);
        CarromBuildConfig config;
        config.socketURL = server_.Url();
        CarromEnvConfig::activeConfig = config;
    }

    // The container, queue, gateway, time scale and active config outlive the fixture, so each is
    // put back by hand; a missed one would carry over into the next test. The session data goes
    // first, while the rest of the setup still stands.
    void TearDown() override {
        ApplicationContainer::Instance().ClearGameData();
        ApplicationContainer::Instance().SetGameManager(nullptr);
        Engine::MainThreadQueue::Clear();
        Session::Testing::RecordingGateway::Restore();
        Session::SessionTiming::SetSecondMs(1000);
        CarromEnvConfig::activeConfig.reset();
        EngineFixture::TearDown();
    }

    // The non-zero winAmount is deliberate: the connect message must carry 3, while the check-in
    // body must carry 0 for the same table.
    static Table MakeTable(const std::string& gameType = "classic_regular") {
        Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "C1";
        table.gameDefinition.gameType = gameType;
        table.gameDefinition.authToken = "tok-secret";
        table.gameDefinition.winAmount = 3;
        table.gamePlayer.playerName = "asha";
        table.gamePlayer.userId = "u1";
        table.deviceInfo.deviceId = "dev-1";
        return table;
    }

    // Launches, opens the channel and waits for the connect message.
    void Launch(const Table& table = MakeTable()) {
        // The returned name starts with the game id and a dash ("C1-"). It is the key for the live
        // table, the timers and the IO handler, so the helpers below work only after this line.
        name_ = ApplicationContainer::Instance().InitializeHandlers(table);
        // Feeds handled_, the counter Serve waits on. Without it every Serve would run into its
        // timeout.
        Session::Testing::RegisterCounted(ApplicationContainer::Instance().handlers(), handled_);
        Session::GameIO::Instance().InitializeGameChannel(*Live());
        const std::size_t before = server_.ConnectionCount();
        ASSERT_TRUE(DrainUntil([&] {
            return server_.ConnectionCount() > before && !server_.Received(server_.ConnectionCount() - 1).empty();
        }));
        // Connections are indexed from zero in order of arrival, so a test that launches
        // repeatedly sends to its newest one.
        current_ = server_.ConnectionCount() - 1;
    }

    // Launched, acknowledged, seated, started and at the first turn ("asha" strikes).
    void Playing(const Table& table = MakeTable()) {
        Launch(table);
        Settle(R"(cona#{"gameId":"C1","playerName":"asha","counter":0})");
        Settle(kSeats);
        Settle(R"(start#{"gameId":"C1","whitePlayer":"ravi","seed":0.5,"roundId":1})");
        // Turn 3 with "asha" active is the baseline later tests compare against when they check
        // that a message left the turn alone.
        Settle(R"(turnchange#{"gameId":"C1","turnId":3,"activePlayer":"asha","maxTurnTime":15,"remainingTime":15})");
        // Drops the setup's manager calls so that tests can compare the whole list. Timers, the
        // live table and the frames the server has received stay as they are.
        manager_->calls.clear();
    }

    // Looks the table up afresh and returns the session's own object, so a test sees what the
    // handlers wrote, not the table it passed to Launch.
    std::shared_ptr<Table> Live() const { return ApplicationContainer::Instance().GetTable(name_); }

    std::vector<std::string> Frames() const { return Session::Testing::ClientFrames(server_.AllReceived()); }
    // Matches the name together with its "#", so asking for "start" would not also return "startA"
    // frames. Frames sent during Launch and Playing are included.
    std::vector<std::string> FramesNamed(std::string_view name) const {
        std::vector<std::string> out;
        for (const auto& frame : Frames())
            if (frame.rfind(std::string(name) + "#", 0) == 0)
                out.push_back(frame);
        return out;
    }

    // Handlers queue their manager calls on the gateway. Until this runs, Called reports false
    // even for a frame that has been handled.
    void RunDispatched() { gateway_.Run(); }

    // The server sends a frame; the client handles it here (the main thread).
    void Serve(const std::string& frame) {
        // Read before sending, so that the wait ends on this frame and not on an earlier one.
        const std::size_t before = handled_;
        server_.Send(current_, frame);
        ASSERT_TRUE(DrainUntil([&] { return handled_ > before; })) << frame;
    }
    // Serves, lets any busy window pass in frame time and plays the dispatched calls.
    void Settle(const std::string& frame) {
        Serve(frame);
        // Two seconds is longer than the one-second window a finished turn opens, so a frame held
        // by it is released before the queue is played.
        ApplicationContainer::Instance().Update(2.0);
        RunDispatched();
    }

    // Timers are registered under the table name, a dash and the entry, for example the table name
    // followed by "-TurnTimer".
    bool HasTimer(std::string_view entry) const {
        return ThreadMonitors::Instance().GetTimer(name_ + "-" + std::string(entry)) != nullptr;
    }
    // Compares the whole recorded text, arguments included, and says nothing about order or
    // repeats. Tests that care about those compare the calls list itself.
    bool Called(std::string_view call) const {
        return std::find(manager_->calls.begin(), manager_->calls.end(), call) != manager_->calls.end();
    }

    TestWebSocketServer server_;
    std::shared_ptr<Testing::RecordingCarromManager> manager_;
    std::string name_;
    Session::Testing::RecordingGateway gateway_;
    std::atomic<std::size_t> handled_{0};
    std::size_t current_ = 0;  // the server's connection of the current channel
};

// The server sends nothing before the check, so the single frame it holds shows that the connect
// message waits for no answer and has nothing ahead of it.
TEST_F(CarromSessionTest, ConnectMessageGoesOutAsSoonAsTheChannelOpensWithoutACookieStep) {
    Launch();
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rfind(R"(con#{"authToken":"tok-secret","gameId":"C1","gametype":"classic_regular")", 0), 0u);
    EXPECT_NE(frames[0].find(R"("winAmount":3)"), std::string::npos) << "the connect record carries the real amount";
    EXPECT_NE(frames[0].find(R"("nodeIP":")" + server_.Url() + "\""), std::string::npos);
    EXPECT_EQ(Live()->tableName.rfind("C1-", 0), 0u);
}

TEST_F(CarromSessionTest, MatchFlowStartsTimersSendsAcknowledgementsAndReachesTheManagerInOrder) {
    Launch();
    // Served without playing the queue, so the timer is seen to start while the frame is handled
    // and SetConnected to arrive only once the dispatched calls run.
    Serve(R"(cona#{"gameId":"C1","playerName":"asha","counter":20})");
    EXPECT_TRUE(HasTimer("ConAckTimer"));
    EXPECT_FALSE(HasTimer("To"));
    RunDispatched();
    EXPECT_TRUE(Called("SetConnected(20)"));
    Settle(kSeats);
    EXPECT_TRUE(Called("ArrangeSeatsOnTable(2)"));
    Settle(R"(stime#{"startTime":5.9})");
    EXPECT_FALSE(HasTimer("ConAckTimer"));
    EXPECT_TRUE(HasTimer("STimer"));
    ASSERT_TRUE(DrainUntil([&] { return !FramesNamed("ps").empty(); })) << "ps# at the countdown's second tick";
    EXPECT_EQ(FramesNamed("ps")[0], R"(ps#{"gameId":"C1","playerName":"asha"})");
    Settle(R"(start#{"gameId":"C1","whitePlayer":"ASHA","seed":0.25,"roundId":1})");
    EXPECT_FALSE(HasTimer("STimer")) << "a classic start removes every timer";
    EXPECT_TRUE(Called("StartGame(start,White)")) << "the white player named ignoring case";
    // The frame crosses a real socket, so the test polls for it instead of reading at once.
    ASSERT_TRUE(DrainUntil([&] { return !FramesNamed("startA").empty(); }));
    // No turn change has arrived yet, hence turn id 0 and an empty active player.
    EXPECT_EQ(FramesNamed("startA")[0],
              R"(startA#{"gameId":"C1","turnId":0,"roundId":1,"playerName":"asha","activePlayer":""})");
    // 0.25 has an exact binary form, so plain equality holds for the float.
    EXPECT_EQ(Live()->seed, 0.25f);
    Settle(R"(turnchange#{"gameId":"C1","turnId":4,"activePlayer":"ravi","maxTurnTime":15,"remainingTime":12.7})");
    EXPECT_TRUE(HasTimer("TurnTimer"));
    EXPECT_TRUE(Called("TurnChange(4,ravi,12.7)"));
    EXPECT_EQ(Live()->turnId, 4);
}

TEST_F(CarromSessionTest, TurnChangeForAPlayerWhoIsNotSeatedIsIgnored) {
    Playing();
    // "mallory" is missing from the seats message. The whole frame must be dropped: neither the
    // active player nor turn id 9 may be taken over.
    Settle(R"(turnchange#{"gameId":"C1","turnId":9,"activePlayer":"mallory","maxTurnTime":15,"remainingTime":15})");
    EXPECT_TRUE(manager_->calls.empty());
    EXPECT_EQ(Live()->activePlayer, "asha");
    EXPECT_EQ(Live()->turnId, 3);
}

TEST_F(CarromSessionTest, TwoStrikerMovesInOneFrameApplyOnlyTheFirst) {
    Playing();
    // The module's dispatcher, so the keyed policy is its own.
    Session::MainThreadGateway::SetBackend({});
    Common::MainThreadDispatcher::CreateInScene();
    Tick();
    const std::size_t before = handled_;
    // The two x values differ so the recorded call tells which move was applied. Both frames have
    // to be handled before the next Tick, or each could be played in an engine frame of its own.
    server_.Send(current_, R"(strikermoved#{"turnId":3,"strikerPos":{"x":0.5,"y":-3},"strikerForce":{"x":0,"y":0}})");
    server_.Send(current_, R"(strikermoved#{"turnId":3,"strikerPos":{"x":0.75,"y":-3},"strikerForce":{"x":0,"y":0}})");
    ASSERT_TRUE(DrainUntil([&] { return handled_ >= before + 2; }));
    // Three frames, not one, so that a second move merely put off to a later frame would show up
    // in the list.
    Tick(0.02f, 3);
    EXPECT_EQ(manager_->calls, std::vector<std::string>{"SetOpponentStrikerData(0.5)"});
}

TEST_F(CarromSessionTest, TurnFinishedOpensAOneSecondWindowThatHoldsTheNextTurnChange) {
    Playing();
    Settle(R"(striked#{"turnId":3,"strikerPos":{"x":0,"y":-3},"strikerForce":{"x":0,"y":1.5}})");
    EXPECT_TRUE(Called("SetStriked(1.5)"));
    EXPECT_FALSE(HasTimer("TurnTimer"));
    // Serve is required here: Settle would advance two seconds and run out the window this test
    // wants to find open.
    Serve(R"(turnfinished#{"scores":[{"playerName":"asha","totalScore":20},{"playerName":"ravi"}],"coins":[{"id":0,"color":"White","pos":{"x":1,"y":1}}]})");
    Serve(R"(turnchange#{"gameId":"C1","turnId":4,"activePlayer":"ravi","maxTurnTime":15,"remainingTime":15})");
    RunDispatched();
    // One coin and two score entries were sent; "ravi" counts although his entry has no total.
    EXPECT_TRUE(Called("SetTurnFinished(1,2)")) << "the server's layout and scores";
    EXPECT_FALSE(Called("TurnChange(4,ravi,15)")) << "held by the window";
    EXPECT_EQ(Live()->scores.at(0).totalScore, 20);
    // 1.1 seconds is just past the window, so the held turn change is released and then played.
    ApplicationContainer::Instance().Update(1.1);
    RunDispatched();
    EXPECT_TRUE(Called("TurnChange(4,ravi,15)"));
}

TEST_F(CarromSessionTest, ReconnectAnswerRestoresTheMatchAndItsCounterStartsTheWait) {
    Playing();
    // Names "asha" as white and "ravi" as active, both unlike the state Playing announced, so the
    // checks below see the answer's values replace the old ones.
    Settle(R"(rcona#{"gameId":"C1","gameType":"classic_regular","whitePlayer":"asha","seats":[{"playerName":"asha","seatPos":1},{"playerName":"ravi","seatPos":2}],"roundId":1,"seed":0.5,"activePlayer":"ravi","scores":[{"playerName":"asha"},{"playerName":"ravi"}]})");
    EXPECT_TRUE(Called("SetRconData(started)"));
    EXPECT_FALSE(HasTimer("ConAckTimer")) << "no counter, no wait";
    EXPECT_EQ(Live()->activePlayer, "ravi");
    EXPECT_EQ(Live()->turnId, 3) << "rcona carries no turn id";
    EXPECT_EQ(Live()->gamePlayer.assignedCoinType, CoinType::White);
    manager_->calls.clear();
    // The same message with a counter means the match is still waiting: the acknowledgement timer
    // starts with 12 and gameStarted falls back to false.
    Settle(R"(rcona#{"gameId":"C1","counter":12})");
    EXPECT_TRUE(HasTimer("ConAckTimer"));
    EXPECT_TRUE(Called("SetConnected(12)"));
    EXPECT_TRUE(Called("SetRconData(waiting)"));
    EXPECT_FALSE(Live()->gameStarted);
}

// Messages that end the match: what the session shuts and what the manager hears.
TEST_F(CarromSessionTest, EndingMessagesCloseTheChannelAndReachTheManager) {
    // A null call means the manager must hear nothing at all.
    struct Case {
        const char* frame;
        const char* call;
        bool channelClosed;
    };
    // The pairs mark the boundaries. "ASHA" is the local player despite the case, so her leaving
    // closes the channel, while that of "ravi" does not. Empty scores are accepted with
    // USER_NOT_ENTERED but ignored with FULL_SCORE. A foreign game id is ignored, yet a fraud
    // message with no game id is acted on.
    const Case cases[] = {
        {R"(seatcancel#{"gameId":"C1","leftPlayer":"ASHA"})", "SeatCancel(ASHA,back)", true},
        {R"(seatcancel#{"gameId":"C1","leftPlayer":"ravi"})", "SeatCancel(ravi,stay)", false},
        {R"(fraud#{"code":"F7","message":"collusion"})", "FraudOnGame(F7)", true},
        {R"(result#{"gameId":"C1","scores":[{"playerName":"asha"},{"playerName":"ravi"}],"cause":"FULL_SCORE","winnerName":"asha"})",
         "SetResult(asha)", true},
        {R"(result#{"gameId":"C1","scores":[],"cause":"USER_NOT_ENTERED"})", "SetResult()", true},
        {R"(result#{"gameId":"C1","scores":[],"cause":"FULL_SCORE"})", nullptr, false},
        {R"(result#{"gameId":"OTHER","scores":[{"playerName":"x"}],"cause":"FULL_SCORE"})", nullptr, false},
        {R"(fraud#{"gameId":"OTHER","code":"F7"})", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Playing();
        Settle(c.frame);
        if (c.call) {
            EXPECT_EQ(manager_->calls, std::vector<std::string>{c.call});
        } else {
            EXPECT_TRUE(manager_->calls.empty());
        }
        if (c.channelClosed) {
            // Counts the open connections of all cases so far, so it also relies on ClearGameData
            // having closed the channel of an earlier case that kept its own open.
            EXPECT_TRUE(DrainUntil([&] { return server_.OpenConnectionCount() == 0; })) << "the client closed it";
        } else {
            EXPECT_NE(Networking::Websockets::ConnectionManager::Instance().GetIOHandler(name_), nullptr);
        }
        // Ends the session so the next case's Playing starts from a new table and connection.
        ApplicationContainer::Instance().ClearGameData();
    }
}

TEST_F(CarromSessionTest, UnreadableNetworkStrengthChangesNothingAndCapitalisedNamesRoute) {
    Playing();
    // "strong" is not a number. The frame still counts as handled, so Settle returns, but no call
    // may follow from it.
    Settle("networkstrength#strong");
    EXPECT_TRUE(manager_->calls.empty());
    Settle("networkstrength#3");
    Settle(R"(receiveMessage#{"playerName":"ravi","emojiId":"e4"})");
    EXPECT_EQ(manager_->calls, (std::vector<std::string>{"OnNetworkStrengthUpdated(3)", "ReceiveChatMessage(e4)"}));
}

TEST_F(CarromSessionTest, BestOfThreeRoundsShowTheRoundPopupTheStatusDialogAndItsCountdown) {
    Playing(MakeTable("classic_bo3"));
    Settle(R"(status#{"gameId":"C1","roundId":1,"nextRoundId":2,"maxRounds":3,"roundWinner":"asha","remainingTime":3,"totalStatusTime":5,"scores":[{"playerName":"asha","roundsWon":1},{"playerName":"ravi"}]})");
    EXPECT_TRUE(HasTimer("BoxStatusTimer"));
    EXPECT_EQ(manager_->calls, (std::vector<std::string>{"ShowStatusDialog(asha)", "SetRoundScore"}));
    EXPECT_EQ(Live()->scores.at(0).roundsWon, 1);
    EXPECT_EQ(Live()->maxRounds, 3);
    // The countdown's ticks reach the manager through the queue, so the queue is played on each
    // poll while waiting for the timer to go.
    ASSERT_TRUE(DrainUntil([&] {
        RunDispatched();
        return !HasTimer("BoxStatusTimer");
    })) << "the status countdown ends and removes itself";
    // How many ticks arrive depends on real time, so only their presence is checked.
    EXPECT_GT(manager_->statusTicks, 0);
    manager_->calls.clear();
    Settle(R"(stime#{"startTime":4,"roundId":2,"maxRounds":3})");
    EXPECT_EQ(Live()->roundId, 2);
    EXPECT_TRUE(Called("ShowBoxGameStartTimer(4,true)"));
    manager_->calls.clear();
    Settle(R"(start#{"gameId":"C1","whitePlayer":"asha","seed":0.1,"roundId":2,"scores":[{"playerName":"asha","roundsWon":1},{"playerName":"ravi"}]})");
    // Countdown ticks come at unpredictable moments between the other calls. They are filtered out
    // so the order of the rest can be compared exactly.
    std::vector<std::string> startCalls;
    for (const auto& call : manager_->calls)
        if (call.rfind("UpdateBoxGameStartTimer", 0) != 0)  // the round countdown's ticks
            startCalls.push_back(call);
    EXPECT_EQ(startCalls, (std::vector<std::string>{"StartGame(start,White)", "ShowBoxGameStartTimer(0,false)",
                                                    "SetRoundScore", "HideStatusDialog"}));
    // Playing already caused one "startA" for round 1, so the test waits for a second and reads
    // the last.
    ASSERT_TRUE(DrainUntil([&] { return FramesNamed("startA").size() >= 2; }));
    EXPECT_NE(FramesNamed("startA").back().find(R"("roundId":2)"), std::string::npos);
}

TEST_F(CarromSessionTest, FreestyleStartKeepsTheTurnClockAndAssignsNoColour) {
    Playing(MakeTable("freestyle_regular"));
    ASSERT_TRUE(HasTimer("TurnTimer"));
    Settle(R"(stime#{"startTime":3,"whiteValue":10,"blackValue":20,"redValue":50,"targetValue":120})");
    EXPECT_TRUE(Called("ShowGameStartTimer(3,true)"));
    EXPECT_EQ(Live()->targetValue, 120);
    manager_->calls.clear();
    // Unlike the classic start, this one names the active player, and the live table takes it
    // without a turn change. The colour passed on is White even though "ravi" is named as white.
    Settle(R"(start#{"gameId":"C1","whitePlayer":"ravi","seed":0.3,"roundId":1,"activePlayer":"ravi"})");
    EXPECT_TRUE(HasTimer("TurnTimer")) << "a freestyle start removes only the connect and start countdowns";
    EXPECT_FALSE(HasTimer("STimer"));
    std::vector<std::string> startCalls;
    for (const auto& call : manager_->calls)
        if (call.rfind("ShowGameStartTimer", 0) != 0)  // the start countdown's ticks
            startCalls.push_back(call);
    EXPECT_EQ(startCalls, (std::vector<std::string>{"StartGame(start,White)", "SetFreestyleUI"}));
    EXPECT_EQ(Live()->activePlayer, "ravi");
}

// "submitTurn" carries the coin colour as text, or null where freestyle assigns none.
TEST_F(CarromSessionTest, SubmitTurnWritesTheColourOrNullAndAFirstHitOrNull) {
    struct Case {
        const char* gameType;
        CoinType coin;
        const char* assigned;
    };
    // The mode decides, not the table: the last case holds White and still writes null, while
    // "freestyle_bo3" writes its colour. The expected text includes the key, so a quoted "null"
    // would not pass.
    const Case cases[] = {{"classic_regular", CoinType::Black, R"("assignedCoin":"black")"},
                          {"freestyle_bo3", CoinType::White, R"("assignedCoin":"white")"},
                          {"freestyle_regular", CoinType::White, R"("assignedCoin":null)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType);
        Table table = MakeTable(c.gameType);
        table.gamePlayer.assignedCoinType = c.coin;
        table.turnId = 5;
        table.roundId = 2;
        table.activePlayer = "ravi";
        SubmitTurnReport report;
        // The first hit is left unset, which must come out as an explicit null and not as a
        // missing field.
        report.coins = {Coin{0, "White", {1, 2}, false}};
        const std::string frame = GameEncoder().GetSubmitTurnData(table, report);
        // Checking the start of the frame pins the order of the leading fields as well as their
        // values.
        EXPECT_EQ(frame.rfind(R"(submitTurn#{"gameId":"C1","turnId":5,"roundId":2,"playerName":"asha","activePlayer":"ravi",)", 0), 0u) << frame;
        EXPECT_NE(frame.find(c.assigned), std::string::npos) << frame;
        EXPECT_NE(frame.find(R"("firstHitCoin":null)"), std::string::npos) << frame;
    }
}

TEST_F(CarromSessionTest, CheckInBodyCarriesNoAmountsAndTheTextFormMasksTheToken) {
    Table table = MakeTable();
    // Set to 4, with winAmount at 3 from MakeTable, so the zeros expected in the body can't simply
    // be the table's own values.
    table.gameDefinition.assetBundleVersion = 4;
    const std::string body = GameEncoder().GetCheckInData(table);
    EXPECT_NE(body.find(R"("winAmount":0)"), std::string::npos);
    EXPECT_NE(body.find(R"("assetBundleVersion":0})"), std::string::npos);
    EXPECT_EQ(table.ToString().find("tok-secret"), std::string::npos);
}

}  // namespace
}  // namespace Korvell::Games::Carrom
