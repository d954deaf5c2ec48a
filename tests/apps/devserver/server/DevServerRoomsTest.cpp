// The lifetime of the server's rooms: one room per socket, and finished rooms freed
// after the grace period.
#include <gtest/gtest.h>

#include <thread>

#include "apps/devserver/server/AutoPlayer.h"
#include "apps/devserver/server/DevServerTestKit.h"

namespace Korvell::DevServer::Testing {
namespace {

std::vector<std::string> RoomIds(std::uint16_t port) {
    std::vector<std::string> ids;
    const auto state = HttpRequest(port, "GET", "/admin/state").Json();
    for (const auto& room : state.at("rooms").as_array())
        ids.push_back(Str(room, "gameId"));
    return ids;
}

TEST(DevServerRoomsTest, AConnectionThatSitsAtOneTableCannotJoinAnother) {
    TestServer server(FastOptions());
    ClientLoop loop;
    WsClient ann(loop, server.Port()), bob(loop, server.Port());
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    ann.Expect("seats");
    for (const std::string& frame : {ConnectFrame("T2", "ann", "speed_regular", 2), ReconnectFrame("T2", "ann")}) {
        ann.Send(frame);
        const auto error = ann.Expect("error").Json();
        EXPECT_NE(Str(error, "message").find("T1"), std::string::npos) << frame;
    }
    EXPECT_EQ(RoomIds(server.Port()), std::vector<std::string>{"T1"}) << "no room was made for T2";
    // T2 is bob's alone: ann was not seated there.
    bob.Send(ConnectFrame("T2", "bob", "speed_regular", 2));
    const auto seats = bob.Expect("seats").Json().at("seats").as_array();
    ASSERT_EQ(seats.size(), 1u);
    EXPECT_EQ(Str(seats[0], "playerName"), "bob");
    // ann's connection still plays at T1.
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    EXPECT_EQ(Str(ann.Expect("cona").Json(), "gameId"), "T1");
}

TEST(DevServerRoomsTest, FinishedRoomsAreFreedAfterTheGracePeriod) {
    auto options = FastOptions();
    options.seatWait = 5;
    options.roomGrace = 5;
    TestServer server(options);
    // Tables checked in and never filled end by the seat clock.
    for (const std::string id : {"C1", "C2", "C3"})
        HttpRequest(server.Port(), "POST", "/api/checkGame",
                    R"({"gameId":")" + id + R"(","gametype":"speed_regular","playerMode":4})");
    ClientLoop loop;
    WsClient ann(loop, server.Port());
    ann.Send(ConnectFrame("C1", "ann", "speed_regular", 4));
    EXPECT_EQ(Str(ann.Expect("result").Json(), "cause"), "USER_NOT_ENTERED");

    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!RoomIds(server.Port()).empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(RoomIds(server.Port()), std::vector<std::string>{}) << "every finished room is freed";

    // A freed table is gone for reconnections; a new check-in makes it afresh.
    const std::string body = R"({"gameId":"C1","gametype":"speed_regular","playerMode":4})";
    EXPECT_NE(HttpRequest(server.Port(), "POST", "/api/reconnection", body).Json().at("status").to_number<int>(),
              200);
    WsClient annAgain(loop, server.Port(), "C1");
    annAgain.Send(ReconnectFrame("C1", "ann"));
    annAgain.Expect("rf");
    EXPECT_EQ(HttpRequest(server.Port(), "POST", "/api/checkGame", body).Json().at("status").to_number<int>(), 200);
    EXPECT_EQ(RoomIds(server.Port()), std::vector<std::string>{"C1"});
    // The freed room's socket is free to join another table.
    ann.Send(ConnectFrame("C4", "ann", "speed_regular", 4));
    EXPECT_EQ(Str(ann.Expect("cona").Json(), "gameId"), "C4");
}

}  // namespace
}  // namespace Korvell::DevServer::Testing
