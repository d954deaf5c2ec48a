/*
 * Tests a WebSocket channel end to end: ConnectionManager, its handler and its timers run against
 * a real loopback server, and a RecordingListener notes what the channel reports. Socket events
 * reach the listener only while the test drains the main-thread queue, so nearly every wait is a
 * DrainUntil on a counter or on the server's records. Absence is shown by draining for a while
 * longer and comparing again. Managers and timers are process-wide, so the fixture, and tests that
 * loop over cases, shut down timers and then connections before the next round.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/debugger/Debug.h"
#include "networking/support/TestCertificates.h"
#include "networking/support/TestWebSocketServer.h"
#include "networking/support/Wait.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/threads/WSTimerNames.h"
#include "networking/websockets/ChannelStatus.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "networking/websockets/WsSendMessage.h"

namespace Korvell::Networking::Websockets {
namespace {

using Testing::CountOpenFds;
using Testing::CountThreads;
using Testing::DrainFor;
using Testing::DrainUntil;
using Testing::TestCertificates;
using Testing::TestWebSocketServer;
using Testing::WaitUntil;
using namespace std::chrono_literals;

// A listener that records what the channel reports, plus the game-like reactions a
// test switches on: retry after a failure, connect message on open, heartbeat answers.
class RecordingListener : public IOListener {
  public:
    // The name must be the one the channel is registered under, because the reactions below look
    // the channel up by it.
    explicit RecordingListener(std::string name) : channelName(std::move(name)) {}

    void ChannelDisconnected() override {
        Record("disconnected");
        ++disconnects;
    }
    // The flag is recorded as text, so one comparison of the event list checks both order and
    // value. With retry on, the next attempt starts from inside this callback, as a game would do
    // it.
    void ConnectionFailure(bool reconnect) override {
        Record(std::string("failure:") + (reconnect ? "true" : "false"));
        ++failures;
        if (retry) {
            ConnectionManager::Instance().ConnectWith(channelName, reconnect);
        }
    }
    void ReadMessage(const std::string& message) override {
        // Events are expected on the thread that drains the queue; a direct call from the network
        // thread would fail here.
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << "socket event off the main thread";
        {
            std::lock_guard lock(mutex);
            messages.push_back(message);
        }
        // "G#" is the server's heartbeat answer. The mutex is already released, so a strength
        // report made during the reset could take it.
        if (message.rfind("G#", 0) == 0) {
            ConnectionManager::Instance().ResetHeartBeatBy(channelName);
        }
    }
    void ChannelConnected() override {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << "socket event off the main thread";
        Record("connected");
        ++connects;
        // The connect message goes out before the channel is made writable, which works because
        // initial data is not held back by that flag.
        if (!connectMessage.empty()) {
            ConnectionManager::Instance().WriteInitialDataOn(channelName, connectMessage);
        }
        if (writableOnConnect) {
            ConnectionManager::Instance().GetIOHandler(channelName)->WritableInfo("set", true);
        }
    }
    // Despite its name, the parameter carries the signal strength after a change: five misses from
    // 5 arrive as 4, 3, 2, 1, 0.
    void NumberofHBFail(int32_t failCount) override {
        std::lock_guard lock(mutex);
        strengths.push_back(failCount);
    }
    void CookieReceived(const HttpCookies& received) override {
        std::lock_guard lock(mutex);
        cookies = received;
        // Raised after the cookies are stored, so a test that waits for the count finds them in
        // place.
        ++cookieReports;
    }

    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    std::vector<std::string> Messages() {
        std::lock_guard lock(mutex);
        return messages;
    }
    std::vector<int32_t> Strengths() {
        std::lock_guard lock(mutex);
        return strengths;
    }
    HttpCookies Cookies() {
        std::lock_guard lock(mutex);
        return cookies;
    }

    const std::string channelName;
    // Taken at construction, so a listener must be created on the thread that later drains the
    // queue.
    const std::thread::id mainThread = std::this_thread::get_id();
    // The switches and counters are atomic, so they can be used from the test and from callbacks
    // on other threads without the mutex.
    std::atomic<bool> retry{false};
    std::atomic<bool> writableOnConnect{false};
    std::string connectMessage;  // set before the channel is created
    std::atomic<int> connects{0};
    std::atomic<int> disconnects{0};
    std::atomic<int> failures{0};
    std::atomic<int> cookieReports{0};

  private:
    void Record(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }

    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::string> messages;
    std::vector<int32_t> strengths;
    HttpCookies cookies;
};

class ChannelTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Timers go first, because a time-out firing after the connections are closed could start
        // a new attempt. The short drain then delivers events already queued, so they do not run
        // in the next test.
        ThreadMonitors::Instance().ShutDownAll();
        ConnectionManager::Instance().CloseAllConnections();
        DrainFor(5ms);
    }

    // Protocol seconds shortened to `secondMs` milliseconds; the time-out is long
    // enough by default that it never fires in a test that does not wait for it.
    static Configuration Config(const std::string& url, int32_t secondMs = 1000) {
        Configuration config;
        config.webSocketURL = url;
        // Scales every protocol time: a value of 1 "second" lasts 50 ms when this is 50.
        config.secondMs = secondMs;
        config.connectionTimeOut = 30;
        config.reConnectionTimeOut = 30;
        config.heartBeatSentTime = 30;
        return config;
    }

    // Built from the running test's name, so channels and timers of different tests do not share a
    // registry entry.
    std::string Name() const {
        return std::string("T-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    std::shared_ptr<RecordingListener> Open(const Configuration& config,
                                            const std::function<void(RecordingListener&)>& setUp = nullptr) {
        auto listener = std::make_shared<RecordingListener>(Name());
        // Runs before the channel is created, so the first event already finds the listener
        // configured.
        if (setUp) {
            setUp(*listener);
        }
        ConnectionManager::Instance().CreateConnection(config, listener, Name());
        return listener;
    }

    std::shared_ptr<IOHandler> Channel() { return ConnectionManager::Instance().GetIOHandler(Name()); }
    // Null once the time-out has been removed or has fired, which several tests use as their
    // check.
    std::shared_ptr<BaseTimerThread> TimeOutTimer() {
        return ThreadMonitors::Instance().GetTimer(
            WSTimerNames::GetFormattedTimerName(Name(), WSTimerNames::TO));
    }
};

TEST_F(ChannelTest, ConnectsConfirmsOnTheMainThreadAndSendsTheConnectMessageWithALineFeed) {
    TestWebSocketServer server;
    auto listener = Open(Config(server.Url()), [](auto& l) { l.connectMessage = "con#{\"a\":1}"; });

    // Received gives an empty list for a connection that does not exist yet, so this can poll from
    // the very start.
    ASSERT_TRUE(DrainUntil([&] { return server.Received(0).size() == 1; }));
    EXPECT_EQ(server.Received(0), (std::vector<std::string>{"con#{\"a\":1}\n"}));
    EXPECT_EQ(server.RequestTarget(0), "/game");
    EXPECT_EQ(listener->Events(), (std::vector<std::string>{"connected"}));
    EXPECT_TRUE(Channel()->GetAttachment()->StatusIs(ChannelStatus::Connected));
    EXPECT_EQ(Channel()->netWorkSignalStrength, 5);
    // rfind with position 0 tests for a prefix: the heartbeat's name has to begin with "HB-".
    EXPECT_EQ(Channel()->GetHeartBeatName().rfind("HB-", 0), 0u);
    EXPECT_NE(ThreadMonitors::Instance().GetTimer(Channel()->GetHeartBeatName()), nullptr);
    EXPECT_NE(TimeOutTimer(), nullptr) << "only the game's acknowledgement removes the time-out";
}

TEST_F(ChannelTest, OpenButUnacknowledgedAttemptIsRetriedAfterTheTimeOut) {
    TestWebSocketServer server;
    auto config = Config(server.Url(), 50);  // each attempt is abandoned after 100 ms
    // A timer with count 1 ticks at 1 and at 0 and sleeps one unit after each, hence two units of
    // 50 ms per attempt.
    config.connectionTimeOut = 1;
    config.reConnectionTimeOut = 1;
    auto listener = Open(config, [](auto& l) { l.retry = true; });

    ASSERT_TRUE(DrainUntil([&] { return server.ConnectionCount() >= 3 && listener->failures >= 2; }));
    ThreadMonitors::Instance().ShutDownAll();  // stop retrying
    const auto events = listener->Events();
    ASSERT_GE(events.size(), 3u);
    // Opening the socket is not enough: the attempt reports "connected", but nothing acknowledges
    // it, so the time-out still fires and reports a failure.
    EXPECT_EQ(events[0], "connected");
    EXPECT_EQ(events[1], "failure:false");
    EXPECT_EQ(listener->disconnects, 0) << "an abandoned attempt reports nothing";
    // Abandoned sockets are closed: at most the latest attempt stays open.
    EXPECT_TRUE(DrainUntil([&] { return server.OpenConnectionCount() <= 1; }));
}

TEST_F(ChannelTest, TimeOutReportsTheChannelsReconnectionFlagAndRetriesAsALaterAttempt) {
    TestWebSocketServer server;
    auto config = Config(server.Url(), 50);
    config.connectionTimeOut = 30;  // the first attempt is acknowledged by hand below
    config.reConnectionTimeOut = 1;
    auto listener = Open(config, [](auto& l) { l.retry = true; });
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    // What the game's connect acknowledgement does: later connects are reconnects.
    ThreadMonitors::Instance().RemoveTimer(WSTimerNames::GetFormattedTimerName(Name(), WSTimerNames::TO));
    // Makes the later attempts use the reconnection time-out, which is 1 unit here against 30 for
    // the first connect.
    Channel()->reConnection = true;
    // The drop ends the acknowledged connection, so the next ConnectWith opens a new socket
    // instead of finding one in use.
    server.Drop(0);
    ASSERT_TRUE(DrainUntil([&] { return listener->disconnects == 1; }));

    ConnectionManager::Instance().ConnectWith(Name(), true);

    ASSERT_TRUE(DrainUntil([&] { return listener->failures >= 2 && server.ConnectionCount() >= 3; }));
    ThreadMonitors::Instance().ShutDownAll();
    const auto events = listener->Events();
    // Only the first four events are fixed. Retries go on until the timers are shut down, so the
    // list may be longer.
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4),
              (std::vector<std::string>{"connected", "disconnected", "connected", "failure:true"}));
}

TEST_F(ChannelTest, AttemptThatOpensAfterItsTimeOutFiredSendsNothingAndStartsNoHeartbeat) {
    TestWebSocketServer::Options options;
    options.upgradeDelay = 300ms;
    TestWebSocketServer server(options);
    auto config = Config(server.Url(), 10);
    // The time-out fires after about 20 ms, two units of 10 ms, while the server holds its answer
    // back for 300 ms.
    config.connectionTimeOut = 1;
    auto listener = Open(config, [](auto& l) { l.connectMessage = "con#{}"; });

    ASSERT_TRUE(DrainUntil([&] { return listener->failures == 1; }));
    DrainFor(500ms);  // past the late upgrade
    // The late answer must leave no trace: no "connected" event, no connect message on the wire
    // and no heartbeat name.
    EXPECT_EQ(listener->Events(), (std::vector<std::string>{"failure:false"}));
    EXPECT_TRUE(server.AllReceived().empty());
    EXPECT_TRUE(Channel()->GetHeartBeatName().empty());
    EXPECT_EQ(TimeOutTimer(), nullptr);
}

TEST_F(ChannelTest, ConnectWhileAnAttemptIsUnderWayOpensNoSecondSocket) {
    TestWebSocketServer server;
    auto listener = Open(Config(server.Url()));
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    // The first attempt is open but still unacknowledged, so a further connect request has to be
    // ignored.
    ConnectionManager::Instance().ConnectWith(Name(), true);
    // Gives an unwanted second socket time to appear before the counts are compared.
    DrainFor(100ms);
    EXPECT_EQ(server.ConnectionCount(), 1u);
    EXPECT_EQ(listener->connects, 1);
}

// Heartbeat ticks of a few milliseconds: each answer restarts the count; each tick
// without one lowers the strength by one while it lies between 1 and 5.
TEST_F(ChannelTest, HeartbeatAnswersAndMissesDriveTheSignalStrength) {
    // Without answers the strength falls from 5 to 0 and the heartbeat ends. With one answer it
    // rises to 6, which is outside the range that misses lower, so 6 stays the only report.
    struct Case {
        const char* name;
        int answers;  // heartbeats the server answers (-1: all)
        std::vector<int32_t> expected;
    };
    const std::vector<Case> cases = {
        {"no answer: five misses from 5", 0, {4, 3, 2, 1, 0}},
        {"one answer lifts to 6, which does not fall", 1, {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Atomic because the reply callback runs on the server's thread.
        std::atomic<int> answered{0};
        TestWebSocketServer::Options options;
        options.autoReply = [&](const std::string& frame) -> std::optional<std::string> {
            if (frame == "G#\n" && answered < c.answers) {
                ++answered;
                return "G#";
            }
            return std::nullopt;
        };
        TestWebSocketServer server(options);
        // An answer must come back within one tick, so ticks are longer when answered.
        auto config = Config(server.Url(), c.answers == 0 ? 5 : 100);
        config.heartBeatSentTime = 1;
        auto listener = Open(config, [](auto& l) { l.writableOnConnect = true; });
        ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
        // The name is kept here because the registry has to be asked for it after the heartbeat is
        // gone.
        const auto heartBeat = Channel()->GetHeartBeatName();

        ASSERT_TRUE(DrainUntil([&] { return ThreadMonitors::Instance().GetTimer(heartBeat) == nullptr; }))
            << "the heartbeat did not end after its misses";
        DrainFor(50ms);
        EXPECT_EQ(listener->Strengths(), c.expected);
        const auto beats = server.Received(0);
        // With no answer there is a single beat; with one answer there are two, the second going
        // unanswered. Misses do not trigger repeats.
        EXPECT_EQ(static_cast<int>(beats.size()), c.answers + 1)
            << "one heartbeat per answer, then one unanswered";
        for (const auto& beat : beats) {
            EXPECT_EQ(beat, "G#\n");
        }
        // Both cases use the same channel name, so the first must be gone before the second is
        // opened.
        ThreadMonitors::Instance().ShutDownAll();
        ConnectionManager::Instance().CloseAllConnections();
    }
}

TEST_F(ChannelTest, PromptAnswersKeepTheHeartbeatAliveWithoutAMiss) {
    TestWebSocketServer::Options options;
    options.autoReply = [](const std::string& frame) -> std::optional<std::string> {
        return frame == "G#\n" ? std::optional<std::string>("G#") : std::nullopt;
    };
    TestWebSocketServer server(options);
    auto config = Config(server.Url(), 50);  // an answer comes back well within one tick
    config.heartBeatSentTime = 1;
    auto listener = Open(config, [](auto& l) { l.writableOnConnect = true; });
    ASSERT_TRUE(DrainUntil([&] { return server.Received(0).size() >= 5; }));
    // The first answer lifts 5 to 6. Later ones leave the value unchanged and are not reported,
    // although at least five beats have gone out.
    EXPECT_EQ(listener->Strengths(), (std::vector<int32_t>{6}))
        << "only the first answer raises the strength";
    EXPECT_NE(ThreadMonitors::Instance().GetTimer(Channel()->GetHeartBeatName()), nullptr);
}

TEST_F(ChannelTest, HeartbeatIsNotSentWhileTheChannelIsNotWritable) {
    TestWebSocketServer server;
    auto config = Config(server.Url(), 5);
    config.heartBeatSentTime = 1;
    // The listener leaves the channel unwritable, as writableOnConnect is off by default.
    auto listener = Open(config);
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    const auto heartBeat = Channel()->GetHeartBeatName();
    // The heartbeat still counts its misses and ends by itself, but none of its beats may reach
    // the server.
    ASSERT_TRUE(DrainUntil([&] { return ThreadMonitors::Instance().GetTimer(heartBeat) == nullptr; }));
    DrainFor(20ms);
    EXPECT_TRUE(server.AllReceived().empty());
}

TEST_F(ChannelTest, WritableFlagGatesWriteDataButNotInitialData) {
    TestWebSocketServer server;
    auto listener = Open(Config(server.Url()));
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    auto& manager = ConnectionManager::Instance();

    // Both are dropped and not queued: after the channel becomes writable, only "late" follows
    // "initial".
    manager.WriteDataOnServer(Name(), "early");
    WsSendMessage::ToServer(Name(), "early too");
    manager.WriteInitialDataOn(Name(), "initial");
    auto channel = Channel();
    // With "get" the second argument is ignored, so passing true does not open the gate.
    EXPECT_FALSE(channel->WritableInfo("get", true));
    EXPECT_TRUE(channel->WritableInfo("SET", true)) << "the option is lower-cased first";
    // Passing false with "get" leaves the flag set, and an unknown option only reads it as well.
    EXPECT_TRUE(channel->WritableInfo("get", false));
    EXPECT_TRUE(channel->WritableInfo("anything", false));
    manager.WriteDataOnServer(Name(), "late");

    ASSERT_TRUE(DrainUntil([&] { return server.Received(0).size() == 2; }));
    // A dropped message that was merely delayed would show up in this time.
    DrainFor(20ms);
    EXPECT_EQ(server.Received(0), (std::vector<std::string>{"initial\n", "late\n"}));
}

TEST_F(ChannelTest, CloseConnectionByReportsNothingAndKeepsTheChannelRegistered) {
    TestWebSocketServer server;
    auto listener = Open(Config(server.Url()), [](auto& l) { l.writableOnConnect = true; });
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    // Read before the close, so that the removal of the heartbeat can be checked by name
    // afterwards.
    const auto heartBeat = Channel()->GetHeartBeatName();

    ConnectionManager::Instance().CloseConnectionBy(Name());

    ASSERT_TRUE(DrainUntil([&] { return server.OpenConnectionCount() == 0; }));
    DrainFor(50ms);
    // A close asked for by this side is not a disconnection, so "connected" stays the only event.
    EXPECT_EQ(listener->Events(), (std::vector<std::string>{"connected"}));
    EXPECT_TRUE(Channel()->GetAttachment()->StatusIs(ChannelStatus::Closed));
    EXPECT_FALSE(Channel()->WritableInfo("get", true));
    EXPECT_EQ(ThreadMonitors::Instance().GetTimer(heartBeat), nullptr);
    EXPECT_EQ(TimeOutTimer(), nullptr);

    // The channel is still registered, so it can be connected again without being created anew.
    ConnectionManager::Instance().ConnectWith(Name(), true);
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 2; }));
    // The server counts a connection once its upgrade answer is written, which can be
    // just after the client has read it.
    EXPECT_TRUE(DrainUntil([&] { return server.ConnectionCount() == 2u; }));
}

TEST_F(ChannelTest, ServerGoingAwayIsReportedAsChannelDisconnectedOnce) {
    struct Case {
        const char* name;
        bool graceful;
    };
    for (const auto& c : {Case{"dropped", false}, Case{"close frame", true}}) {
        SCOPED_TRACE(c.name);
        TestWebSocketServer server;
        auto listener = Open(Config(server.Url()), [](auto& l) { l.writableOnConnect = true; });
        ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));

        // Dropping cuts the TCP connection without notice, while the other way sends a close
        // frame; the listener must see the same single event for both.
        c.graceful ? server.CloseGracefully(0) : server.Drop(0);

        ASSERT_TRUE(DrainUntil([&] { return listener->disconnects == 1; }));
        // Leaves time for a second, unwanted report before the event list is compared.
        DrainFor(50ms);
        EXPECT_EQ(listener->Events(), (std::vector<std::string>{"connected", "disconnected"}));
        if (!c.graceful) {
            EXPECT_TRUE(Channel()->GetAttachment()->StatusIs(ChannelStatus::Closed));
            EXPECT_FALSE(Channel()->WritableInfo("get", true));
        }
        ThreadMonitors::Instance().ShutDownAll();
        ConnectionManager::Instance().CloseAllConnections();
    }
}

TEST_F(ChannelTest, LaterAttemptGoesToTheUpdatedNodeWithItsCookie) {
    TestWebSocketServer oldNode;
    TestWebSocketServer newNode;
    auto config = Config(oldNode.Url());
    config.useCookie = true;
    config.gameId = "LUDO-7";
    config.awsalbcookie = "old-node";
    auto listener = Open(config);
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    oldNode.Drop(0);
    ASSERT_TRUE(DrainUntil([&] { return listener->disconnects == 1; }));

    // Takes effect with the next attempt, so it has to come before ConnectWith. Both the address
    // and the AWSALB value are replaced, while the game id is kept.
    Channel()->UpdateAddress(newNode.Url(), "new-node");
    ConnectionManager::Instance().ConnectWith(Name(), true);

    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 2; }));
    // The server counts a connection once its upgrade answer is written, which can be
    // just after the client has read it.
    ASSERT_TRUE(DrainUntil([&] { return newNode.ConnectionCount() == 1u; }));
    // Still the one connection from the start: the second attempt did not go to the old node.
    EXPECT_EQ(oldNode.ConnectionCount(), 1u);
    EXPECT_EQ(newNode.RequestCookie(0), "gameId=LUDO-7; AWSALB=new-node");
}

TEST_F(ChannelTest, RefusedConnectionIsReportedAsDisconnected) {
    uint16_t port = 0;
    {
        // A server that is started and destroyed yields a port that had a listener a moment ago,
        // so connecting to it is refused.
        TestWebSocketServer closedAgain;
        port = closedAgain.Port();
    }
    auto listener = Open(Config("ws://127.0.0.1:" + std::to_string(port) + "/game"));
    ASSERT_TRUE(DrainUntil([&] { return listener->disconnects == 1; }));
    EXPECT_EQ(listener->connects, 0);
    EXPECT_EQ(TimeOutTimer(), nullptr) << "closing removes the time-out";
}

TEST_F(ChannelTest, InvalidUrlFailsWithoutCrashing) {
    // In turn: an empty address, a scheme that is not WebSocket, a missing host, a port above
    // 65535 and an address with user information. Each must end as a disconnection, not as an
    // exception or a hang.
    for (const char* url : {"", "http://127.0.0.1/", "ws://", "ws://host:99999/", "ws://user@host/"}) {
        SCOPED_TRACE(url);
        auto listener = Open(Config(url));
        ASSERT_TRUE(DrainUntil([&] { return listener->disconnects == 1; }));
        ThreadMonitors::Instance().ShutDownAll();
        ConnectionManager::Instance().CloseAllConnections();
    }
}

TEST_F(ChannelTest, CookiesArePresentedOnTheUpgradeAndTheAnswersAreReported) {
    TestWebSocketServer::Options options;
    // Only name and value are to be kept: the attributes after the first semicolon, including a
    // date with a comma in it, must not end up in the reported cookies.
    options.setCookies = {"AWSALB=fromServer; Expires=Tue, 29 Dec 2026 10:00:00 GMT; Path=/", "other=1"};
    TestWebSocketServer server(options);
    auto config = Config(server.Url(), 20);
    config.useCookie = true;
    config.gameId = "LUDO-7";
    config.awsalbcookie = "fromConfig";
    auto listener = Open(config);

    ASSERT_TRUE(DrainUntil([&] { return listener->cookieReports == 1; }));
    // The upgrade carries the configured value; the server's own value arrives only with the
    // answer.
    EXPECT_EQ(server.RequestCookie(0), "gameId=LUDO-7; AWSALB=fromConfig");
    EXPECT_EQ(listener->Cookies(), (HttpCookies{{"AWSALB", "fromServer"}, {"other", "1"}}));
}

TEST_F(ChannelTest, CookiesAreNeitherPresentedNorReportedWithoutUseCookie) {
    TestWebSocketServer::Options options;
    options.setCookies = {"AWSALB=fromServer"};
    TestWebSocketServer server(options);
    auto config = Config(server.Url(), 5);
    // Both values are set although useCookie is not, so an empty header shows that the switch
    // decides and not missing data.
    config.gameId = "LUDO-7";
    config.awsalbcookie = "fromConfig";
    auto listener = Open(config);
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    DrainFor(30ms);
    EXPECT_EQ(server.RequestCookie(0), "");
    EXPECT_EQ(listener->cookieReports, 0);
}

TEST_F(ChannelTest, CookieValueThatWouldBreakTheHeaderIsNotSent) {
    TestWebSocketServer server;
    auto config = Config(server.Url());
    config.useCookie = true;
    // The line break would end the Cookie header and start another one. That pair has to be left
    // out, while the valid AWSALB pair is still sent.
    config.gameId = "LUDO-7\r\nX-Injected: 1";
    config.awsalbcookie = "ok";
    auto listener = Open(config);
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    EXPECT_EQ(server.RequestCookie(0), "AWSALB=ok");
}

TEST_F(ChannelTest, FramesArriveOnTheMainThreadInOrder) {
    TestWebSocketServer server;
    auto listener = Open(Config(server.Url()));
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    std::vector<std::string> sent;
    // The server queues these frames on one connection and writes them one by one, so the listener
    // should see exactly the order of this loop.
    for (int i = 0; i < 200; ++i) {
        sent.push_back("turnchange#{\"n\":" + std::to_string(i) + "}");
        server.Send(0, sent.back());
    }
    ASSERT_TRUE(DrainUntil([&] { return listener->Messages().size() == sent.size(); }))
        << listener->Messages().size() << " of " << sent.size() << " frames arrived; events "
        << ::testing::PrintToString(listener->Events()) << "; server received "
        << ::testing::PrintToString(server.Received(0));
    EXPECT_EQ(listener->Messages(), sent);
}

TEST_F(ChannelTest, FailureWhileHandlingOneFrameEndsThatFrameOnly) {
    class ThrowingListener : public RecordingListener {
      public:
        using RecordingListener::RecordingListener;
        void ReadMessage(const std::string& message) override {
            // Throws before anything is recorded, so "bad" is missing from the list, while "two"
            // and "three" show that the later frames were still handled.
            if (message == "bad") {
                throw std::runtime_error("handler failed");
            }
            RecordingListener::ReadMessage(message);
        }
    };
    TestWebSocketServer server;
    auto listener = std::make_shared<ThrowingListener>(Name());
    ConnectionManager::Instance().CreateConnection(Config(server.Url()), listener, Name());
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    for (const char* frame : {"one", "bad", "two", "three"}) {
        server.Send(0, frame);
    }
    ASSERT_TRUE(DrainUntil([&] { return listener->Messages().size() == 3; }));
    DrainFor(20ms);
    EXPECT_EQ(listener->Messages(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(ChannelTest, BinaryFrameIsIgnoredWithItsSizeLoggedAndTheNextTextFrameArrives) {
    namespace Debugger = Common::Debugger;
    const std::string logFile = ::testing::TempDir() + "korvell-channel-binary-log.txt";
    std::remove(logFile.c_str());
    TestWebSocketServer server;
    auto listener = Open(Config(server.Url()));
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    // Level and log file are process-wide, so the old level is saved here and put back before the
    // comparisons.
    const auto level = Debugger::Debug::GetLogLevel();
    Debugger::Debug::SetLogLevel(Debugger::LogLevel::All);
    ASSERT_TRUE(Debugger::Debug::SetLogFile(logFile));

    std::string bytes = "RAWBYTES";
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The sizes add up as 8 + 4 + 288 = 300.
    bytes += std::string("\x00\x01\xff\xfe", 4);
    bytes += std::string(288, 'q');  // 300 bytes in all
    server.SendBinary(0, bytes);
    // Sent second on the same connection, so its arrival proves that the binary frame before it
    // has already been dealt with.
    server.Send(0, "turnchange#{}");
    ASSERT_TRUE(DrainUntil([&] { return !listener->Messages().empty(); }));
    DrainFor(20ms);

    Debugger::Debug::SetLogFile("");
    Debugger::Debug::SetLogLevel(level);
    std::stringstream log;
    log << std::ifstream(logFile).rdbuf();
    std::remove(logFile.c_str());
    EXPECT_EQ(listener->Messages(), (std::vector<std::string>{"turnchange#{}"}));
    EXPECT_NE(log.str().find("WebSocket -> binary frame of 300 bytes ignored"), std::string::npos) << log.str();
    // The log may give the size of the frame but none of its content, from neither the beginning
    // nor the end.
    EXPECT_EQ(log.str().find("RAWBYTES"), std::string::npos);
    EXPECT_EQ(log.str().find("qqqq"), std::string::npos);
    EXPECT_TRUE(Channel()->GetAttachment()->StatusIs(ChannelStatus::Connected)) << "the channel stays open";
}

TEST_F(ChannelTest, SendsFromManyThreadsAllArriveWholeAndInEachSendersOrder) {
    TestWebSocketServer server;
    auto listener = Open(Config(server.Url()), [](auto& l) { l.writableOnConnect = true; });
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    constexpr int kThreads = 4;
    constexpr int kSends = 150;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kSends; ++i) {
                const auto text = std::to_string(t) + ":" + std::to_string(i) + ":" + std::string(64, 'x');
                // Alternates between both ways of writing, so the order is checked across them and
                // not just within one.
                if (i % 2 == 0) {
                    ConnectionManager::Instance().WriteDataOnServer(Name(), text);
                } else {
                    ConnectionManager::Instance().WriteInitialDataOn(Name(), text);
                }
            }
        });
    }
    for (auto& sender : senders) {
        sender.join();
    }
    ASSERT_TRUE(DrainUntil([&] { return server.Received(0).size() == kThreads * kSends; }));
    std::vector<int> next(kThreads, 0);
    for (const auto& frame : server.Received(0)) {
        // A frame such as "2:17:xxx" comes from thread 2 as its message 17, so next[2] must be 17
        // at that moment. Threads may interleave freely; only the order within one sender is
        // checked.
        const auto first = frame.find(':');
        const auto second = frame.find(':', first + 1);
        const int t = std::stoi(frame.substr(0, first));
        EXPECT_EQ(std::stoi(frame.substr(first + 1, second - first - 1)), next[t]++);
        // The filler and a single line feed must be intact, which would fail if two sends were
        // mixed into one frame.
        EXPECT_EQ(frame.substr(second + 1), std::string(64, 'x') + "\n");
    }
}

TEST_F(ChannelTest, SecureChannelVerifiesTheServerAgainstTheConfiguredCa) {
    auto certificates = TestCertificates::Make({"localhost"}, {"127.0.0.1"});
    TestWebSocketServer::Options options;
    options.certificatePem = certificates.certificatePem;
    options.privateKeyPem = certificates.privateKeyPem;
    TestWebSocketServer server(options);
    // The server lives through both rounds and keeps counting, so the second host is its
    // connection 1.
    std::size_t connection = 0;
    for (const char* host : {"localhost", "127.0.0.1"}) {  // a DNS name and an IP address
        SCOPED_TRACE(host);
        auto config = Config(server.Url(host));
        // The test's own CA has to be configured, as it is not among the system's trusted issuers.
        config.caFile = certificates.caFile;
        auto listener = Open(config, [](auto& l) { l.connectMessage = "con#{}"; });

        ASSERT_TRUE(DrainUntil([&] { return server.Received(connection).size() == 1; }));
        EXPECT_EQ(server.Received(connection)[0], "con#{}\n");
        server.Send(connection, "cona#{}");
        ASSERT_TRUE(DrainUntil([&] { return listener->Messages().size() == 1; }));
        EXPECT_EQ(listener->Messages()[0], "cona#{}");
        ThreadMonitors::Instance().ShutDownAll();
        ConnectionManager::Instance().CloseAllConnections();
        ++connection;
    }
}

TEST_F(ChannelTest, SecureChannelRefusesAServerItCannotVerify) {
    struct Case {
        const char* name;
        std::vector<std::string> certificateNames;
        bool trustCa;
    };
    const std::vector<Case> cases = {
        {"certificate for another host", {"other.invalid"}, true},
        {"issuer not trusted", {"localhost"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto certificates = TestCertificates::Make(c.certificateNames, {});
        TestWebSocketServer::Options options;
        options.certificatePem = certificates.certificatePem;
        options.privateKeyPem = certificates.privateKeyPem;
        TestWebSocketServer server(options);
        auto config = Config(server.Url("localhost"));
        if (c.trustCa) {
            config.caFile = certificates.caFile;
        }
        auto listener = Open(config, [](auto& l) { l.connectMessage = "con#{}"; });
        ASSERT_TRUE(DrainUntil([&] { return listener->disconnects == 1; }));
        EXPECT_EQ(listener->connects, 0);
        // The server counts a connection only after its upgrade, so zero shows that the client
        // gave up during TLS and no connect message was sent.
        EXPECT_EQ(server.ConnectionCount(), 0u);
        ThreadMonitors::Instance().ShutDownAll();
        ConnectionManager::Instance().CloseAllConnections();
    }
}

TEST_F(ChannelTest, SendLogMasksTheAuthToken) {
    namespace Debugger = Common::Debugger;
    const std::string logFile = ::testing::TempDir() + "korvell-channel-log.txt";
    std::remove(logFile.c_str());
    TestWebSocketServer server;
    auto listener = Open(Config(server.Url()));
    ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
    const auto level = Debugger::Debug::GetLogLevel();
    Debugger::Debug::SetLogLevel(Debugger::LogLevel::All);
    ASSERT_TRUE(Debugger::Debug::SetLogFile(logFile));

    ConnectionManager::Instance().WriteInitialDataOn(Name(), R"(con#{"authToken":"s3cr3t","seat":1})");
    ASSERT_TRUE(DrainUntil([&] { return server.Received(0).size() == 1; }));

    Debugger::Debug::SetLogFile("");
    Debugger::Debug::SetLogLevel(level);
    std::stringstream log;
    log << std::ifstream(logFile).rdbuf();
    std::remove(logFile.c_str());
    // Masking applies to the log line alone: the server receives the original text, while the log
    // shows *** in place of the token and keeps the other fields.
    EXPECT_EQ(server.Received(0)[0], "con#{\"authToken\":\"s3cr3t\",\"seat\":1}\n")
        << "the wire keeps the token";
    EXPECT_NE(log.str().find("WebSocket -> Send Data: con#{\"authToken\":\"***\",\"seat\":1} on Thread: "),
              std::string::npos)
        << log.str();
    EXPECT_EQ(log.str().find("s3cr3t"), std::string::npos);
}

TEST_F(ChannelTest, ShutDownAllAndCloseAllConnectionsLeaveNoThreadOrSocketBehind) {
    TestWebSocketServer server;
    // Warm up once so that the process-wide network thread and resolver exist.
    {
        auto listener = Open(Config(server.Url()));
        ASSERT_TRUE(DrainUntil([&] { return listener->connects == 1; }));
        ThreadMonitors::Instance().ShutDownAll();
        ConnectionManager::Instance().CloseAllConnections();
        ASSERT_TRUE(DrainUntil([&] { return server.OpenConnectionCount() == 0; }));
    }
    // Taken after the warm-up, because the network thread and resolver stay for the life of the
    // process and would otherwise look like leaks.
    const auto threadsBefore = CountThreads();
    const auto fdsBefore = CountOpenFds();

    std::vector<std::shared_ptr<RecordingListener>> listeners;
    for (int i = 0; i < 3; ++i) {
        // These channels need distinct names, as the test's own name can stand for one channel
        // only.
        auto listener = std::make_shared<RecordingListener>("leak-" + std::to_string(i));
        auto config = Config(server.Url(), 5);
        config.heartBeatSentTime = 2;
        ConnectionManager::Instance().CreateConnection(config, listener, listener->channelName);
        listeners.push_back(listener);
    }
    ASSERT_TRUE(DrainUntil([&] {
        return listeners[0]->connects == 1 && listeners[1]->connects == 1 && listeners[2]->connects == 1;
    }));
    // Makes sure that the timers do run threads of their own, so the equal count further down
    // means something.
    EXPECT_GT(CountThreads(), threadsBefore);

    ThreadMonitors::Instance().ShutDownAll();
    ConnectionManager::Instance().CloseAllConnections();

    // Checked at once, without polling: the timer threads must have ended by the time the shutdown
    // returns.
    EXPECT_EQ(CountThreads(), threadsBefore);
    // Sockets close asynchronously, and the server's ends belong to this same process, so the
    // descriptor count is polled until it falls back.
    EXPECT_TRUE(DrainUntil([&] { return CountOpenFds() <= fdsBefore; }))
        << CountOpenFds() << " > " << fdsBefore;
    EXPECT_EQ(ConnectionManager::Instance().GetIOHandler("leak-0"), nullptr);
    for (auto& listener : listeners) {
        // Closing all connections from this side must not be reported as a disconnection.
        EXPECT_EQ(listener->disconnects, 0);
    }
}

}  // namespace
}  // namespace Korvell::Networking::Websockets
