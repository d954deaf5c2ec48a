// Ludo's REST calls on the real HTTP client against a loopback server: the address
// each call goes to, its headers and body, and which callback runs.
#include "games/ludo/api/LudoApiManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/loop/MainThreadQueue.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"
#include "networking/support/TestHttpServer.h"
#include "networking/support/Wait.h"

namespace Korvell::Games::Ludo {
namespace {

using Networking::Testing::DrainUntil;
using Networking::Testing::TestHttpServer;

// Exercises the Ludo REST client through shared state that outlives one test: SetUp points
// LudoEnvConfig::activeConfig at this fixture's server and routes log lines into logs, and
// TearDown undoes both. Most tests go through Outcome, which makes one call, drains the
// main-thread queue until a callback has run, and folds the result into a string. Two tests
// collect callbacks themselves, because they expect the result before CheckIn returns. The server
// puts the request target in its answer, so a success string also shows which address was reached.
class LudoApiManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LudoBuildConfig config;
        // The two bases differ in prefix, so a call sent to the wrong one shows up in the recorded
        // target. Both end in a slash and the path is appended to them: "/api/" and "checkGame"
        // give "/api/checkGame".
        config.apiURL = server.Url("/api/");
        config.reportIssueURL = server.Url("/report/");
        LudoEnvConfig::activeConfig = config;
        Engine::Logger::SetSink([this](Engine::LogType, std::string_view text) { logs.emplace_back(text); });
    }
    void TearDown() override {
        LudoEnvConfig::activeConfig.reset();
        // The sink captures this fixture, so it must be gone before logs is destroyed.
        Engine::Logger::SetSink(nullptr);
        Engine::MainThreadQueue::Clear();
    }

    // Runs one call and waits for its callback; returns "ok:<body>" or "failed:<error>".
    template <class Call>
    std::string Outcome(Call call) {
        std::vector<std::string> outcomes;
        call([&](const std::string& body) { outcomes.push_back("ok:" + body); },
             [&](const std::string& error) { outcomes.push_back("failed:" + error); });
        EXPECT_TRUE(DrainUntil([&] { return !outcomes.empty(); }));
        // Keeps draining after the first callback so that a second one has time to arrive;
        // otherwise the count below could pass too early.
        Networking::Testing::DrainFor(std::chrono::milliseconds(30));
        EXPECT_EQ(outcomes.size(), 1u) << "exactly one callback";
        // ASSERT macros need a void function, so the checks above don't stop a run without a
        // callback, and front() needs this guard.
        return outcomes.empty() ? std::string() : outcomes.front();
    }

    // Read by the handler for each request, so a test sets it before making its call. Being
    // declared ahead of server, it outlives the server that uses it.
    unsigned status = 200;
    TestHttpServer server{[this](const TestHttpServer::Request& request) {
        return TestHttpServer::Response{status, "answer to " + request.target};
    }};
    std::vector<std::string> logs;
};

// The name picks the call inside the test and becomes the case suffix, so it has to stay a valid
// test name. The target is the full expected path, base prefix included.
struct Endpoint {
    const char* name;
    const char* target;
};
// Names the case in test listings.
void PrintTo(const Endpoint& c, std::ostream* os) {
    *os << c.name;
}

class LudoApiEndpointTest : public LudoApiManagerTest, public ::testing::WithParamInterface<Endpoint> {};

TEST_P(LudoApiEndpointTest, PostsTheJsonBodyToTheBaseAddressFollowedByThePath) {
    Table table;
    // Set for all three cases, although only ReportAnIssue receives the table. It is expected as
    // the bare header value, with no scheme in front.
    table.gameDefinition.authToken = "tok-SECRET-9";
    const std::string body = R"({"gameId":"G1"})";
    const std::string which = GetParam().name;
    const std::string outcome = Outcome([&](auto ok, auto failed) {
        auto& api = LudoApiManager::Instance();
        // A name matching none of the three branches makes no call, and Outcome then fails for
        // want of a callback.
        if (which == "checkIn")
            api.CheckIn(body, ok, failed);
        if (which == "reconnection")
            api.Reconnect(body, ok, failed);
        if (which == "report")
            api.ReportAnIssue(body, ok, failed, table);
    });
    EXPECT_EQ(outcome, std::string("ok:answer to ") + GetParam().target);
    const auto requests = server.Requests();
    // ASSERT, because the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, GetParam().target);
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    if (which == "report") {
        EXPECT_EQ(requests[0].headers.at("authorization"), "tok-SECRET-9");
    } else {
        EXPECT_EQ(requests[0].headers.count("authorization"), 0u);
    }
    // Logging is captured from SetUp onwards, so this covers the whole call, including its
    // completion.
    for (const auto& line : logs) {
        EXPECT_EQ(line.find("tok-SECRET-9"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Endpoints, LudoApiEndpointTest,
                         ::testing::Values(Endpoint{"checkIn", "/api/checkGame"},
                                           Endpoint{"reconnection", "/api/reconnection"},
                                           Endpoint{"report", "/report/handHistoryIssue"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LudoApiManagerTest, AnHttpErrorStatusRunsOnlyTheFailureCallbackWithTheStatus) {
    status = 500;
    const std::string outcome =
        Outcome([&](auto ok, auto failed) { LudoApiManager::Instance().CheckIn("{}", ok, failed); });
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    ASSERT_EQ(outcome.rfind("failed:", 0), 0u) << outcome;
    EXPECT_NE(outcome.find("500"), std::string::npos) << outcome;
}

TEST_F(LudoApiManagerTest, AnUnreachableServiceRunsTheFailureCallback) {
    // Replaces only apiURL, the base that Reconnect uses; nothing is expected to listen on port 1.
    LudoEnvConfig::activeConfig->apiURL = "http://127.0.0.1:1/api/";
    const std::string outcome =
        Outcome([&](auto ok, auto failed) { LudoApiManager::Instance().Reconnect("{}", ok, failed); });
    EXPECT_EQ(outcome.rfind("failed:", 0), 0u) << outcome;
}

TEST_F(LudoApiManagerTest, WithoutAConfigurationNothingIsSentAndTheCallFails) {
    LudoEnvConfig::activeConfig.reset();
    std::vector<std::string> outcomes;
    // Outcome is not used here: with no draining before the comparison, the failure callback has
    // to run inside CheckIn itself.
    LudoApiManager::Instance().CheckIn(
        "{}", [&](const std::string&) { outcomes.push_back("ok"); },
        [&](const std::string& error) { outcomes.push_back("failed:" + error); });
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed:no active build configuration"});
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LudoApiManagerTest, ATransportThatAnswersTwiceReachesTheCallerOnce) {
    // Answers synchronously three times, mixing success and failure. Passing everything on would
    // give "first", "second", "third"; the caller may see only "first".
    LudoApiManager::Instance().SetTransport(
        [](const std::string&, const std::string&, const auto&, auto ok, auto failed) {
            ok("first");
            failed("second");
            ok("third");
        });
    std::vector<std::string> outcomes;
    LudoApiManager::Instance().CheckIn(
        "{}", [&](const std::string& body) { outcomes.push_back(body); },
        [&](const std::string& error) { outcomes.push_back(error); });
    // The manager is a shared instance, so the stub is taken off before the test ends.
    LudoApiManager::Instance().SetTransport({});
    EXPECT_EQ(outcomes, std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace Korvell::Games::Ludo
