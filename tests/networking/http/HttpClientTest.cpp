/*
 * Runs the shared HttpClient against loopback servers and checks what its callbacks deliver for
 * JSON posts, byte downloads, failures, cancellation, shutdown, parallel use and HTTPS. A test
 * starts a TestHttpServer, passes an Outcome's callbacks to the client, then drains the
 * main-thread queue on its own thread until the outcome has counted a call. The server's record of
 * requests shows what was really sent. Since the client and the queue are shared by the whole
 * process, the fixture shuts down the one and clears the other after a test.
 */
#include "networking/http/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "networking/support/TestCertificates.h"
#include "networking/support/TestHttpServer.h"
#include "networking/support/Wait.h"

namespace Korvell::Networking::Http {
namespace {

using Testing::CountThreads;
using Testing::DrainFor;
using Testing::DrainUntil;
using Testing::TestCertificates;
using Testing::TestHttpServer;
using namespace std::chrono_literals;

// What reached the main thread for one request.
struct Outcome {
    // Taken at construction, so an Outcome must be created on the thread that will drain the
    // queue, or Note() would compare against the wrong thread.
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
    std::atomic<bool> offMainThread{false};
    std::mutex mutex;
    std::string body;
    std::vector<std::uint8_t> bytes;
    std::string error;

    // Counts both kinds together, so a request that reports success and then failure gives 2 and
    // does not pass as a single completion.
    int Calls() const { return successes + failures; }
    HttpClient::Success OnSuccess() {
        // The callback holds a bare pointer to this Outcome, which must therefore outlive any
        // delivery. The count goes up after the body is stored, so a test that has seen the count
        // can rely on the body.
        return [this](const std::string& received) {
            Note();
            std::lock_guard lock(mutex);
            body = received;
            ++successes;
        };
    }
    HttpClient::BytesSuccess OnBytes() {
        return [this](const std::vector<std::uint8_t>& received) {
            Note();
            std::lock_guard lock(mutex);
            bytes = received;
            ++successes;
        };
    }
    HttpClient::Failure OnFailure() {
        return [this](const std::string& received) {
            Note();
            std::lock_guard lock(mutex);
            error = received;
            ++failures;
        };
    }
    void Note() {
        // The flag is set and not reset, so one callback on a wrong thread is enough to fail the
        // test, whatever the later ones do.
        if (std::this_thread::get_id() != mainThread) {
            offMainThread = true;
        }
    }
};

class HttpClientTest : public ::testing::Test {
  protected:
    // Shutdown comes first so that requests still in flight cannot add to the queue after it is
    // cleared. The Outcomes are locals of the test body and already destroyed here, so callbacks
    // still queued for them must be dropped rather than run.
    void TearDown() override {
        HttpClient::Instance().Shutdown();
        Engine::MainThreadQueue::Clear();
    }
    static HttpClient::Options Quick() {
        HttpClient::Options options;
        options.connectTimeout = 2s;
        options.totalTimeout = 5s;
        return options;
    }
};

TEST_F(HttpClientTest, PostsJsonWithHeadersAndDeliversTheBodyOnTheMainThread) {
    TestHttpServer server([](const auto&) { return TestHttpServer::Response{200, R"({"ok":true})"}; });
    Outcome outcome;
    HttpClient::Instance().PostJson(server.Url("/api/checkGame"), R"({"gameId":"LUDO-1"})",
                                    {{"Authorization", "Bearer t"}, {"X-Device", "d1"}}, outcome.OnSuccess(),
                                    outcome.OnFailure(), Quick());

    ASSERT_TRUE(DrainUntil([&] { return outcome.Calls() == 1; }));
    // The wait above ends at the first callback. This further drain gives a surplus one time to
    // arrive, without which the counts below would prove little about exactly one delivery.
    DrainFor(20ms);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_FALSE(outcome.offMainThread);
    EXPECT_EQ(outcome.body, R"({"ok":true})");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/checkGame");
    EXPECT_EQ(requests[0].body, R"({"gameId":"LUDO-1"})");
    // The test passes no content type, so this one comes from PostJson itself. The keys are in
    // lower case because the server stores header names that way.
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer t");
    EXPECT_EQ(requests[0].headers.at("x-device"), "d1");
}

TEST_F(HttpClientTest, ErrorStatusIsAFailureCarryingTheStatus) {
    for (unsigned status : {400u, 404u, 500u, 503u}) {
        SCOPED_TRACE(status);
        TestHttpServer server([status](const auto&) { return TestHttpServer::Response{status, "{}"}; });
        Outcome outcome;
        HttpClient::Instance().PostJson(server.Url("/x"), "{}", {}, outcome.OnSuccess(), outcome.OnFailure(),
                                        Quick());
        ASSERT_TRUE(DrainUntil([&] { return outcome.Calls() == 1; }));
        DrainFor(10ms);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.failures, 1);
        // The message has to contain the status in decimal, such as "503", while the rest of its
        // wording is left open.
        EXPECT_NE(outcome.error.find(std::to_string(status)), std::string::npos) << outcome.error;
    }
}

TEST_F(HttpClientTest, UnreachableHostAndTimeOutAreFailures) {
    // The server gets a free port from the system and is destroyed at the end of the inner block,
    // which leaves a port number where nothing listens and a connection is refused.
    uint16_t closedPort = 0;
    {
        TestHttpServer gone([](const auto&) { return TestHttpServer::Response{}; });
        closedPort = gone.Port();
    }
    // The answer is held back for 10 s against a total limit of 100 ms, so the time-out decides
    // this request and not the answer.
    TestHttpServer slow([](const auto&) { return TestHttpServer::Response{200, "{}", 10s}; });
    auto shortTotal = Quick();
    shortTotal.totalTimeout = 100ms;

    Outcome refused;
    Outcome timedOut;
    Outcome badUrl;
    auto& client = HttpClient::Instance();
    client.PostJson("http://127.0.0.1:" + std::to_string(closedPort) + "/x", "{}", {}, refused.OnSuccess(),
                    refused.OnFailure(), Quick());
    client.PostJson(slow.Url("/x"), "{}", {}, timedOut.OnSuccess(), timedOut.OnFailure(), shortTotal);
    client.GetBytes("file:///etc/hostname", badUrl.OnBytes(), badUrl.OnFailure(), Quick());

    ASSERT_TRUE(
        DrainUntil([&] { return refused.Calls() == 1 && timedOut.Calls() == 1 && badUrl.Calls() == 1; }));
    DrainFor(10ms);
    EXPECT_EQ(refused.failures, 1);
    EXPECT_EQ(timedOut.failures, 1);
    // Leaving out the first letter lets the check match both "Timeout" and "timeout".
    EXPECT_NE(timedOut.error.find("imeout"), std::string::npos) << timedOut.error;
    EXPECT_EQ(badUrl.failures, 1) << "only http and https are fetched";
}

TEST_F(HttpClientTest, GetReturnsPictureBytesUnchanged) {
    // The explicit length of 16 keeps the zero bytes. Built from the literal alone, the string
    // would end at the first zero, after 8 bytes, and the test would no longer cover binary data.
    std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    TestHttpServer server([&](const auto&) { return TestHttpServer::Response{200, picture}; });
    Outcome outcome;
    HttpClient::Instance().GetBytes(server.Url("/avatar.png"), outcome.OnBytes(), outcome.OnFailure(),
                                    Quick());
    ASSERT_TRUE(DrainUntil([&] { return outcome.Calls() == 1; }));
    EXPECT_EQ(outcome.bytes, std::vector<std::uint8_t>(picture.begin(), picture.end()));
    EXPECT_EQ(server.Requests().at(0).method, "GET");
}

TEST_F(HttpClientTest, HeaderThatWouldSplitTheRequestIsRefusedWithoutSending) {
    TestHttpServer server([](const auto&) { return TestHttpServer::Response{200, "{}"}; });
    Outcome outcome;
    // Sent as it stands, the line break would end X-Token after "a" and make X-Injected a header
    // of its own.
    HttpClient::Instance().PostJson(server.Url("/x"), "{}", {{"X-Token", "a\r\nX-Injected: 1"}},
                                    outcome.OnSuccess(), outcome.OnFailure(), Quick());
    ASSERT_TRUE(DrainUntil([&] { return outcome.Calls() == 1; }));
    EXPECT_EQ(outcome.failures, 1);
    // Leaves time for a request that was sent after all to reach the server, so that the empty
    // list means something.
    DrainFor(50ms);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, CancelledAndShutDownRequestsGetNoCallback) {
    TestHttpServer server([](const auto& request) {
        return TestHttpServer::Response{200, "{}", request.target == "/slow" ? 200ms : 0ms};
    });
    // Taken once the server's thread is running, so that thread is in both counts and a difference
    // after Shutdown() points to threads the client left behind.
    const auto threadsBefore = CountThreads();
    auto& client = HttpClient::Instance();
    Outcome cancelled;
    Outcome inFlight;
    Outcome answeredButNotDelivered;
    const auto id =
        client.PostJson(server.Url("/slow"), "{}", {}, cancelled.OnSuccess(), cancelled.OnFailure(), Quick());
    client.PostJson(server.Url("/slow"), "{}", {}, inFlight.OnSuccess(), inFlight.OnFailure(), Quick());
    client.PostJson(server.Url("/fast"), "{}", {}, answeredButNotDelivered.OnSuccess(),
                    answeredButNotDelivered.OnFailure(), Quick());
    client.Cancel(id);
    // The fast answer reaches the main-thread queue but is not drained yet.
    ASSERT_TRUE(Testing::WaitUntil([&] { return Engine::MainThreadQueue::Pending() >= 1; }));

    // At this point one request is cancelled, one is still waiting for its 200 ms answer and one
    // has its answer in the queue. Shutdown has to silence all three.
    client.Shutdown();

    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_EQ(CountThreads(), threadsBefore);
    DrainFor(400ms);  // past the slow answers
    EXPECT_EQ(cancelled.Calls(), 0);
    EXPECT_EQ(inFlight.Calls(), 0);
    // Its answer was queued before the shutdown, so this checks that a delivery already waiting is
    // suppressed as well.
    EXPECT_EQ(answeredButNotDelivered.Calls(), 0);

    // The client works again after a shutdown.
    Outcome later;
    client.PostJson(server.Url("/fast"), "{}", {}, later.OnSuccess(), later.OnFailure(), Quick());
    ASSERT_TRUE(DrainUntil([&] { return later.Calls() == 1; }));
    EXPECT_EQ(later.successes, 1);
}

TEST_F(HttpClientTest, RequestsFromManyThreadsEachCompleteExactlyOnce) {
    TestHttpServer server([](const auto& request) { return TestHttpServer::Response{200, request.body}; });
    constexpr int kThreads = 4;
    constexpr int kRequests = 10;
    // Outcome holds a mutex and atomics and cannot be moved, and its callbacks keep its address.
    // Separate allocations keep that address fixed while the vector grows.
    std::vector<std::unique_ptr<Outcome>> outcomes;
    for (int i = 0; i < kThreads * kRequests; ++i) {
        // Created here and not in the workers, so that mainThread is the thread that drains the
        // queue.
        outcomes.push_back(std::make_unique<Outcome>());
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRequests; ++i) {
                // Gives a request its own slot, so the workers share no Outcome: thread 2 with
                // request 3 uses slot 23 and posts the body "23".
                auto& outcome = *outcomes[t * kRequests + i];
                HttpClient::Instance().PostJson(server.Url("/echo"), std::to_string(t * kRequests + i), {},
                                                outcome.OnSuccess(), outcome.OnFailure(), Quick());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_TRUE(DrainUntil([&] {
        for (auto& outcome : outcomes) {
            // Waits for at least one call instead of exactly one, so a doubled callback ends the
            // wait and is reported by the checks below.
            if (outcome->Calls() == 0) {
                return false;
            }
        }
        return true;
    }));
    DrainFor(20ms);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i]->successes, 1) << i;
        EXPECT_EQ(outcomes[i]->failures, 0) << i;
        // The server echoes the body, so slot 23 must hold "23"; an answer delivered to another
        // request's callback would show up here.
        EXPECT_EQ(outcomes[i]->body, std::to_string(i));
        EXPECT_FALSE(outcomes[i]->offMainThread);
    }
}

TEST_F(HttpClientTest, HttpsVerifiesTheServerCertificate) {
    auto certificates = TestCertificates::Make({"localhost"}, {});
    TestHttpServer server(
        [](const auto&) {
            return TestHttpServer::Response{200, "{}"};
        },
        certificates.certificatePem, certificates.privateKeyPem);
    auto trusting = Quick();
    trusting.caFile = certificates.caFile;
    Outcome trusted;
    Outcome untrusted;
    Outcome wrongHost;
    auto& client = HttpClient::Instance();
    client.PostJson(server.Url("/x", "localhost"), "{}", {}, trusted.OnSuccess(), trusted.OnFailure(),
                    trusting);
    // Same server and host name as the first request, but without the CA file, so the missing
    // trust in the issuer is what makes it fail.
    client.PostJson(server.Url("/x", "localhost"), "{}", {}, untrusted.OnSuccess(), untrusted.OnFailure(),
                    Quick());
    // Reaches the same server with the CA trusted, which leaves the host name as the one thing
    // that does not match.
    client.PostJson(server.Url("/x", "127.0.0.1"), "{}", {}, wrongHost.OnSuccess(), wrongHost.OnFailure(),
                    trusting);
    ASSERT_TRUE(
        DrainUntil([&] { return trusted.Calls() == 1 && untrusted.Calls() == 1 && wrongHost.Calls() == 1; }));
    EXPECT_EQ(trusted.successes, 1) << trusted.error;
    EXPECT_EQ(untrusted.failures, 1);
    EXPECT_EQ(wrongHost.failures, 1) << "the certificate names localhost only";
}

}  // namespace
}  // namespace Korvell::Networking::Http
