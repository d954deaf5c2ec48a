// A frame loop that sleeps between frames is woken by what the worker threads post for
// the main thread: the HTTP client's answers and the WebSocket client's events. Each
// wait below has a bound far beyond any loopback hop; a wait that ends by its bound
// rather than by a post is the failure.
#include "networking/threads/MainThreadWake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/MainThreadQueue.h"
#include "networking/http/HttpClient.h"
#include "networking/support/TestHttpServer.h"
#include "networking/support/TestWebSocketServer.h"
#include "networking/support/Wait.h"
#include "networking/websockets/WebSocketClient.h"

namespace Korvell::Networking {
namespace {

using namespace std::chrono_literals;
using Clock = MainThreadWake::Clock;

constexpr auto kBound = 10s;

class MainThreadWakeTest : public ::testing::Test {
  protected:
    void SetUp() override { MainThreadWake::WaitUntil(Clock::now()); }  // no wake left over
    void TearDown() override {
        Http::HttpClient::Instance().Shutdown();
        Engine::MainThreadQueue::Clear();
    }

    // Plays a paced frame loop until `done`: sleeps until a post wakes it, then runs the
    // event phase. False when a sleep ran out instead.
    template <class Done>
    static bool RunWokenFramesUntil(Done done) {
        while (!done()) {
            if (!MainThreadWake::WaitUntil(Clock::now() + kBound)) {
                return false;
            }
            Engine::MainThreadQueue::Drain();
        }
        return true;
    }
};

TEST_F(MainThreadWakeTest, APostWakesTheWaitAndOneMadeBeforeItEndsItAtOnce) {
    std::atomic<bool> ran{false};
    std::thread poster([&] { MainThreadWake::Post([&] { ran = true; }); });
    poster.join();  // posted before the wait began: the wait must not sleep through it
    ASSERT_TRUE(MainThreadWake::WaitUntil(Clock::now() + kBound));
    EXPECT_FALSE(ran);  // the wake runs nothing by itself: events run in the event phase
    Engine::MainThreadQueue::Drain();
    EXPECT_TRUE(ran);
    // The wake was used up: with nothing posted the next wait runs to its deadline.
    EXPECT_FALSE(MainThreadWake::WaitUntil(Clock::now() + 1ms));
}

TEST_F(MainThreadWakeTest, EventsPostedFromAThreadWhileTheLoopWaitsRunInOrder) {
    std::vector<int> order;
    std::thread poster([&] {
        for (int i = 0; i < 50; ++i) {
            MainThreadWake::Post([&order, i] { order.push_back(i); });
        }
    });
    const bool woken = RunWokenFramesUntil([&] { return order.size() == 50; });
    poster.join();
    ASSERT_TRUE(woken);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(MainThreadWakeTest, AnHttpAnswerWakesTheLoop) {
    Testing::TestHttpServer server([](const auto&) { return Testing::TestHttpServer::Response{200, "{}"}; });
    std::atomic<int> answers{0};
    Http::HttpClient::Options options;
    options.connectTimeout = 5s;
    options.totalTimeout = 10s;
    Http::HttpClient::Instance().PostJson(
        server.Url("/api/checkGame"), "{}", {}, [&](const std::string&) { ++answers; },
        [&](const std::string&) { ++answers; }, options);
    EXPECT_TRUE(RunWokenFramesUntil([&] { return answers == 1; }));
}

TEST_F(MainThreadWakeTest, ASocketsOpenAndMessagesWakeTheLoop) {
    Testing::TestWebSocketServer server;
    auto client = Websockets::WebSocketClient::Create(server.Url(), {});
    std::atomic<bool> open{false};
    std::vector<std::string> messages;
    Websockets::WebSocketClient::Events events;
    events.onOpen = [&] { open = true; };
    events.onMessage = [&](const std::string& text) { messages.push_back(text); };
    client->Connect(std::move(events));
    ASSERT_TRUE(RunWokenFramesUntil([&] { return open.load(); }));
    ASSERT_TRUE(Testing::WaitUntil([&] { return server.ConnectionCount() == 1; }));
    server.Send(0, "cona#{}");
    EXPECT_TRUE(RunWokenFramesUntil([&] { return !messages.empty(); }));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "cona#{}");
    client->DetachEvents();
    client->Close();
}

}  // namespace
}  // namespace Korvell::Networking
