// Pool on the running server: its check-in answered with the "/pool" node, two players
// over real sockets, the relay of a strike to both and of a snapshot to the other only.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "apps/devserver/server/DevServerTestKit.h"

namespace Korvell::DevServer::Testing {
namespace {

// The name is pasted in without JSON escaping, so it must hold no quote or backslash. The game id
// is fixed, which puts both players at one table.
std::string PoolConnect(const std::string& player) {
    return R"(con#{"gameId":"PS1","gametype":"9ballpool_regular","playerName":")" + player +
           R"(","poolModuleVersion":"1.0"})";
}

TEST(PoolServerTest, ACheckInNamingPoolGetsThePoolNodeAndTheRoomRelaysBetweenThePlayers) {
    TestServer server(FastOptions());
    const auto reply = HttpRequest(server.Port(), "POST", "/api/checkGame",
                                   R"({"gameId":"PS1","gametype":"9ballpool_regular","playerName":"ann","poolModuleVersion":"1.0"})");
    ASSERT_EQ(reply.status, 200) << reply.body;
    const std::string node(reply.Json().at("nodeIP").as_string());
    // Compares the last five characters, the length of "/pool", because the port before them
    // differs from run to run.
    EXPECT_EQ(node.substr(node.size() - 5), "/pool");

    ClientLoop loop;
    WsClient ann(loop, server.Port(), {}, "/pool");
    WsClient bob(loop, server.Port(), {}, "/pool");
    ann.Send(PoolConnect("ann"));
    // Waiting for this answer before bob connects gives ann the first seat, and with it the first
    // turn that is checked below.
    ann.Expect("cona");
    bob.Send(PoolConnect("bob"));
    bob.Expect("cona");
    const auto start = ann.Expect("start").Json();
    EXPECT_EQ(start.at("gameType"), "9ballpool_regular");
    const auto turn = ann.Expect("turnchange").Json();
    EXPECT_EQ(turn.at("activePlayer"), "ann");
    EXPECT_EQ(turn.at("lowestNumberedBall"), 1);
    bob.Expect("turnchange");

    ann.Send(R"(strike#{"turnId":1,"strikeForce":{"x":0,"y":0,"z":30}})");
    // Ann sent the strike and still gets it back, unlike the snapshot further down, which goes to
    // bob alone.
    EXPECT_EQ(ann.Expect("striked").Json().at("strikeForce").at("z"), 30);
    bob.Expect("striked");
    ann.Send(R"(sync#{"turnId":1,"step":50,"balls":[]})");
    EXPECT_EQ(bob.Expect("synced").Json().at("step"), 50);
    ann.Send(R"(submitTurn#{"turnId":1,"balls":[{"id":1,"isPocketed":true,"pocketId":2,"type":"solid"}],"cueBall":{"type":"cue"},"firstHitBall":{"id":1}})");
    const auto finished = bob.Expect("turnfinished").Json();
    // The submission names the ball by "id", but the relayed turn end names it by "rackSeqNo":
    // ball 1 goes in as id 1 and comes out as rackSeqNo 1.
    EXPECT_EQ(finished.at("balls").at(0).at("rackSeqNo"), 1);
    for (const auto& frame : ann.Seen()) EXPECT_NE(frame.name, "synced") << "the shooter does not get its own snapshot";
}

}  // namespace
}  // namespace Korvell::DevServer::Testing
