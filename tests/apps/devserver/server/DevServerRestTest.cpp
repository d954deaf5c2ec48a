/*
 * Exercises check-in, reconnection, issue reports and the fault hooks through real loopback
 * requests. Each test starts its own TestServer and sets up the tables and hooks it relies on.
 * HttpRequest blocks until its reply has been read, so a hook set by one call is in force before
 * the next call goes out. Check-in and reconnection replies carry a second status inside the JSON
 * body, which can differ from the HTTP status, so the tests tell the two apart. The last test adds
 * a WsClient to see what the hooks do to a connected player.
 */
#include <gtest/gtest.h>

#include <boost/asio.hpp>

#include "apps/devserver/server/DevServerTestKit.h"

namespace Korvell::DevServer::Testing {
namespace {

namespace json = boost::json;

// A missing key or a value that is not a string throws, so a malformed reply ends the test instead
// of passing as an empty string.
std::string Str(const json::value& v, std::string_view key) {
    return std::string(v.at(key).as_string());
}

// Here playerMode is a number written as text, while ConnectFrame sends a real number. Text that
// is no number, such as "two", gets a 400 in the bad request cases below.
const std::string kCheckIn =
    R"({"authToken":"tok","gameId":"R1","gametype":"classic_regular","playerName":"ann","playerMode":"2"})";

TEST(DevServerRestTest, CheckInNamesTheNodeAndTheRoomCookie) {
    TestServer server(FastOptions());
    const auto reply = HttpRequest(server.Port(), "POST", "/api/checkGame", kCheckIn);
    ASSERT_EQ(reply.status, 200);
    const auto body = reply.Json();
    EXPECT_EQ(body.at("status").to_number<int>(), 200);
    EXPECT_EQ(Str(body, "gameId"), "R1");
    // HttpRequest sends a Host header without a port, so the port in this address has to come from
    // the server's own listening socket.
    EXPECT_EQ(Str(body, "nodeIP"), "ws://127.0.0.1:" + std::to_string(server.Port()) + "/ludo");
    EXPECT_FALSE(Str(body, "awsalbcookie").empty());
    // The same table gets the same cookie; reconnection finds it too.
    const auto again = HttpRequest(server.Port(), "POST", "/api/checkGame", kCheckIn).Json();
    EXPECT_EQ(Str(again, "awsalbcookie"), Str(body, "awsalbcookie"));
    const auto reconnection = HttpRequest(server.Port(), "POST", "/api/reconnection", kCheckIn).Json();
    EXPECT_EQ(reconnection.at("status").to_number<int>(), 200);
    EXPECT_EQ(Str(reconnection, "awsalbcookie"), Str(body, "awsalbcookie"));
}

TEST(DevServerRestTest, OnEveryAddressTheHostHeaderNamesTheNode) {
    auto options = FastOptions();
    // A client cannot use the wildcard address as a destination, so with this bind the node
    // address is taken from the Host header the client sent.
    options.bind = "0.0.0.0";
    TestServer server(options);
    const auto named =
        HttpRequest(server.Port(), "POST", "/api/checkGame", kCheckIn, {{"Host", "devbox.lan:8400"}});
    EXPECT_EQ(Str(named.Json(), "nodeIP"), "ws://devbox.lan:8400/ludo");
    // A slash or question mark would change the meaning of the URL built from it: "a/b?c" would
    // move part of the host into the path and query. Such a header is passed over in favour of the
    // bind address and the listening port.
    const auto odd = HttpRequest(server.Port(), "POST", "/api/checkGame", kCheckIn, {{"Host", "a/b?c"}});
    EXPECT_EQ(Str(odd.Json(), "nodeIP"), "ws://0.0.0.0:" + std::to_string(server.Port()) + "/ludo");
}

// An unknown table is reported in the body only: the HTTP exchange succeeds with 200 while the
// JSON status is something else. A client that looks at the HTTP status alone would take the table
// for usable.
TEST(DevServerRestTest, ReconnectionToAnUnknownTableIsNotUsable) {
    TestServer server(FastOptions());
    const auto reply = HttpRequest(server.Port(), "POST", "/api/reconnection", kCheckIn);
    ASSERT_EQ(reply.status, 200);
    EXPECT_NE(reply.Json().at("status").to_number<int>(), 200);
}

TEST(DevServerRestTest, BadRequestsGetJsonErrors) {
    TestServer server(FastOptions());
    struct Case {
        const char* method;
        const char* target;
        const char* body;
        int status;
    };
    // The cases go from text that does not parse, through JSON that is not an object, to fields
    // with unusable values. The last two separate a known path with the wrong method (405) from an
    // unknown path (404).
    for (const Case c :
         {Case{"POST", "/api/checkGame", "not json", 400}, Case{"POST", "/api/checkGame", "[1,2]", 400},
          Case{"POST", "/api/checkGame", R"({"gameId":""})", 400},
          Case{"POST", "/api/checkGame", R"({"gameId":"G","playerMode":"two"})", 400},
          Case{"POST", "/api/reconnection", "{", 400}, Case{"GET", "/api/checkGame", "", 405},
          Case{"POST", "/api/nothing", "{}", 404}}) {
        const auto reply = HttpRequest(server.Port(), c.method, c.target, c.body);
        EXPECT_EQ(reply.status, c.status) << c.target << " " << c.body;
        EXPECT_FALSE(Str(reply.Json(), "error").empty());
    }
    // The server is still serving.
    EXPECT_EQ(HttpRequest(server.Port(), "POST", "/api/checkGame", kCheckIn).status, 200);
}

TEST(DevServerRestTest, IssueReportsNeedAuthorizationAndAreStored) {
    TestServer server(FastOptions());
    const std::string report =
        R"({"reported_fraud_players":["bob"],"game_name":"ludo","comments":"slow","user_id":"ann","issue_type":"Lag","game_id":"R1"})";
    // This report is well formed, so the missing Authorization header is the only reason for the
    // 401. The next request has the header and a broken body, which isolates the 400.
    EXPECT_EQ(HttpRequest(server.Port(), "POST", "/report/handHistoryIssue", report).status, 401);
    EXPECT_EQ(
        HttpRequest(server.Port(), "POST", "/report/handHistoryIssue", "{oops", {{"Authorization", "t"}})
            .status,
        400);
    EXPECT_EQ(HttpRequest(server.Port(), "POST", "/report/handHistoryIssue", report, {{"Authorization", "t"}})
                  .status,
              200);
    const auto stored = HttpRequest(server.Port(), "GET", "/admin/reports").Json().as_array();
    // Three reports were posted and one is listed, which shows that the 401 and the 400 left
    // nothing in the store.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(Str(stored[0], "issue_type"), "Lag");
    EXPECT_EQ(stored[0].at("reported_fraud_players").as_array().at(0).as_string(), "bob");
}

TEST(DevServerRestTest, FaultHookSetsTheCheckInStatus) {
    TestServer server(FastOptions());
    // The hook call itself answers 200; the 500 appears as the status in the body of later
    // check-ins until the reset.
    EXPECT_EQ(HttpRequest(server.Port(), "POST", "/admin/checkin?status=500").status, 200);
    EXPECT_EQ(
        HttpRequest(server.Port(), "POST", "/api/checkGame", kCheckIn).Json().at("status").to_number<int>(),
        500);
    HttpRequest(server.Port(), "POST", "/admin/checkin?reset=1");
    EXPECT_EQ(
        HttpRequest(server.Port(), "POST", "/api/checkGame", kCheckIn).Json().at("status").to_number<int>(),
        200);
    EXPECT_EQ(HttpRequest(server.Port(), "POST", "/admin/checkin?status=abc").status, 400);
    EXPECT_EQ(HttpRequest(server.Port(), "POST", "/admin/explode").status, 400);
}

TEST(DevServerRestTest, FaultHooksRefuseUndocumentedValues) {
    TestServer server(FastOptions());
    // The values "yes", "true" and an empty one are refused rather than read as on or off. In
    // "answer=later&status=503" a bad value stands beside a good one, and the whole request must
    // be refused: applying the 503 before noticing "later" would show in the check-in below.
    for (const std::string target :
         {"/admin/withhold-cona?on=yes", "/admin/withhold-cona?on=true", "/admin/withhold-cona?on=",
          "/admin/checkin?reset=0", "/admin/checkin?reset=yes", "/admin/checkin?answer=later&status=503",
          "/admin/checkin?status=5xx", "/admin/delay?ms=fast"}) {
        const auto reply = HttpRequest(server.Port(), "POST", target);
        EXPECT_EQ(reply.status, 400) << target;
        EXPECT_FALSE(Str(reply.Json(), "error").empty()) << target;
    }
    // None of them switched anything.
    const auto state = HttpRequest(server.Port(), "GET", "/admin/state").Json();
    EXPECT_FALSE(state.at("withholdCona").as_bool());
    EXPECT_EQ(state.at("frameDelayMs").to_number<int>(), 0);
    // The check-in hook is tested by its effect, since a leftover 503 or 500 would turn up in this
    // status.
    EXPECT_EQ(
        HttpRequest(server.Port(), "POST", "/api/checkGame", kCheckIn).Json().at("status").to_number<int>(),
        200);
    // The accepted spellings are tried as well, so the refusals above cannot come from a hook that
    // rejects everything.
    for (const std::string target : {"/admin/withhold-cona?on=1", "/admin/withhold-cona?on=0",
                                     "/admin/checkin?answer=none", "/admin/checkin?reset=1"})
        EXPECT_EQ(HttpRequest(server.Port(), "POST", target).status, 200) << target;
}

TEST(DevServerRestTest, SilentCheckInHoldsTheRequestWithoutBlockingOthers) {
    // Held by pointer so that the server can be destroyed in the middle of the test while the
    // client socket lives on. The port is copied out because it is needed apart from the server
    // object.
    auto server = std::make_unique<TestServer>(FastOptions());
    const auto port = server->Port();
    HttpRequest(port, "POST", "/admin/checkin?answer=none");
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket held(io);
    held.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    // The request is written by hand on a raw socket because HttpRequest would block waiting for a
    // reply that is being withheld. Content-Length must match the body, or the server could not
    // tell where the request ends.
    const std::string request = "POST /api/checkGame HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                std::to_string(kCheckIn.size()) + "\r\n\r\n" + kCheckIn;
    boost::asio::write(held, boost::asio::buffer(request));
    // Other requests are served meanwhile, and the hook can be lifted.
    EXPECT_EQ(HttpRequest(port, "POST", "/admin/checkin?reset=1").status, 200);
    EXPECT_EQ(HttpRequest(port, "POST", "/api/checkGame", kCheckIn).Json().at("status").to_number<int>(),
              200);
    server.reset();  // stopping closes the held connection: not one byte was answered
    char byte = 0;
    // With an error code the end of the connection is returned as a value; the overload without
    // one would throw and end the test.
    boost::system::error_code ec;
    const std::size_t read = held.read_some(boost::asio::buffer(&byte, 1), ec);
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(ec) << "the held connection ends with the server";
}

TEST(DevServerRestTest, FaultHooksWithholdConaAndPushNotices) {
    TestServer server(FastOptions());
    ClientLoop loop;
    WsClient ann(loop, server.Port());
    // The hook has to be on before the con frame is sent, or the first frame back could be the
    // cona that this test wants withheld.
    HttpRequest(server.Port(), "POST", "/admin/withhold-cona?on=1");
    ann.Send(ConnectFrame("F1", "ann", "speed_regular", 2));
    EXPECT_EQ(ann.Next()->name, "seats") << "no cona comes first while withheld";
    HttpRequest(server.Port(), "POST", "/admin/withhold-cona?on=0");
    ann.Send(ConnectFrame("F1", "ann", "speed_regular", 2));  // the client's retry
    // Next takes the very next frame, whatever its name, so this also checks that nothing precedes
    // the cona. Expect would skip over other frames.
    EXPECT_EQ(ann.Next()->name, "cona");

    for (const std::string frame : {"rf", "nodeMisMatch", "fraud", "seatcancel"}) {
        const auto reply = HttpRequest(server.Port(), "POST", "/admin/send?player=ann&frame=" + frame);
        EXPECT_EQ(reply.status, 200) << reply.body;
        ann.Expect(frame);
    }
    // No player "zed" is connected, and the hook says so with a 400 instead of reporting a frame
    // that reached nobody.
    EXPECT_EQ(HttpRequest(server.Port(), "POST", "/admin/send?player=zed&frame=rf").status, 400);

    EXPECT_EQ(HttpRequest(server.Port(), "POST", "/admin/drop?player=ann").status, 200);
    // An empty result means either a timeout or a closed connection with no frames left, so Closed
    // is needed to show that the drop really happened.
    EXPECT_FALSE(ann.Next(std::chrono::seconds(2)).has_value());
    EXPECT_TRUE(ann.Closed());
}

}  // namespace
}  // namespace Korvell::DevServer::Testing
