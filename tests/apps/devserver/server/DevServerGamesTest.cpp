// The seam between the server and its games: each game's rooms at its own WebSocket
// path, and the REST check-in answering with the node of the game its body names. A
// tiny game that only these tests know is hosted beside Ludo.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "apps/devserver/server/AutoPlayer.h"
#include "apps/devserver/server/DevServerTestKit.h"
#include "devserver/rooms/RoomFactory.h"
#include "devserver/server/RegisteredGames.h"

namespace Korvell::DevServer::Testing {
namespace {

// "con#" answers "cona" naming the game; "close#" ends the room with "result"; any
// other frame is answered "echo#" with its name.
class TinyRoom : public GameRoom {
  public:
    TinyRoom(RoomHost& host, std::string gameId, std::string cookie)
        : host_(host), gameId_(std::move(gameId)), cookie_(std::move(cookie)) {}

    const std::string& GameId() const override { return gameId_; }
    const std::string& Cookie() const override { return cookie_; }
    bool Finished() const override { return finished_; }
    void OnFrame(PeerId peer, const Session::InboundMessage& message) override {
        if (message.protocolName == "con") {
            // A peer is added on "con#" and stays in the list, since OnPeerClosed() does nothing.
            peers_.push_back(peer);
            return host_.Send(peer, R"(cona#{"game":"tiny","gameId":")" + gameId_ + "\"}");
        }
        if (message.protocolName == "close") {
            // Set before the host is told, so Finished() is already true if the host asks during
            // RoomFinished(). The "result" frame is also handed over first, while the room is
            // certain to be there.
            finished_ = true;
            host_.Send(peer, "result#{}");
            return host_.RoomFinished(gameId_);
        }
        host_.Send(peer, "echo#" + message.protocolName);
    }
    void OnPeerClosed(PeerId) override {}
    // This room keeps no player names, so no name leads to a peer.
    std::optional<PeerId> PeerOf(std::string_view) const override { return std::nullopt; }
    std::vector<PeerId> Peers() const override { return peers_; }
    void SendNotice(PeerId, FaultNotice) override {}
    // There is no "game" key here, although RoomsByGame() reads one from the admin state; it has
    // to come from outside the room.
    std::string Describe() const override { return R"({"gameId":")" + gameId_ + "\"}"; }

  private:
    RoomHost& host_;
    std::string gameId_;
    std::string cookie_;
    std::vector<PeerId> peers_;
    bool finished_ = false;
};

class TinyFactory : public RoomFactory {
  public:
    std::string_view GameName() const override { return "tiny"; }
    std::string_view SocketPath() const override { return "/tiny"; }
    // The key that marks a check-in body as this game's. The C2 case below shows it at work: its
    // "gametype" looks like Ludo's, yet it gets the tiny node.
    std::string_view CheckInKey() const override { return "tinyModuleVersion"; }
    std::optional<RoomRequest> Read(RequestKind, std::string_view body, std::string* error) const override {
        // With an error code passed in, malformed JSON is reported through ec and does not throw.
        // The checks then go in order: as_object() is reached only once the value is known to be
        // an object.
        boost::system::error_code ec;
        const auto value = boost::json::parse(body, ec);
        if (ec || !value.is_object() || !value.as_object().contains("gameId")) {
            *error = "not a tiny body";
            return std::nullopt;
        }
        return RoomRequest{std::string(value.at("gameId").as_string()), {}, 0, {}};
    }
    std::unique_ptr<GameRoom> MakeRoom(RoomHost& host, const RoomRequest& request, std::string cookie) override {
        return std::make_unique<TinyRoom>(host, request.gameId, std::move(cookie));
    }
};

// Handed to TestServer as a function, which builds the list from the server's options. The tiny
// game comes after the registered ones.
GameFactories LudoAndTiny(const ServerOptions& options) {
    GameFactories games = RegisteredGames(options);
    games.push_back(std::make_unique<TinyFactory>());
    return games;
}

// The game name of each room in the admin state, keyed by game id and game.
std::multimap<std::string, std::string> RoomsByGame(std::uint16_t port) {
    // A multimap, because two games may each have a table with the same id; a plain map would drop
    // the second "T1" and hide it from the test.
    std::multimap<std::string, std::string> rooms;
    const auto state = HttpRequest(port, "GET", "/admin/state").Json();
    for (const auto& room : state.at("rooms").as_array())
        rooms.emplace(Str(room, "gameId"), Str(room, "game"));
    return rooms;
}

TEST(DevServerGamesTest, EachPathReachesItsOwnGamesRooms) {
    TestServer server(FastOptions(), LudoAndTiny);
    ClientLoop loop;
    // The ludo client names no path and so uses the default one, which leads to Ludo.
    WsClient tiny(loop, server.Port(), {}, "/tiny"), ludo(loop, server.Port());
    tiny.Send(R"(con#{"gameId":"T1","playerName":"ann"})");
    EXPECT_EQ(Str(tiny.Expect("cona").Json(), "game"), "tiny");
    // The same game id on Ludo's path is another table, Ludo's.
    ludo.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    const auto cona = ludo.Expect("cona").Json();
    EXPECT_EQ(Str(cona, "playerName"), "bob");
    EXPECT_EQ(Int(cona, "turnTime"), 15);
    // A Ludo frame name is sent on purpose: Ludo's room would treat it as a roll, while the tiny
    // room merely echoes the name.
    tiny.Send(R"(rollDice#{"turnId":1})");
    // The room is given the frame name in lower case, so "rollDice" comes back as "rolldice".
    EXPECT_EQ(tiny.Expect("echo").body, "rolldice") << "the tiny room, not Ludo's, has the frame";
    // Entries with equal keys are compared in the order they were inserted, so this also expects
    // Ludo's room ahead of the tiny one in the admin state, although the tiny room was opened
    // first.
    EXPECT_EQ(RoomsByGame(server.Port()),
              (std::multimap<std::string, std::string>{{"T1", "ludo"}, {"T1", "tiny"}}));
}

TEST(DevServerGamesTest, AnUpgradeOnAPathWithoutAGameIsRefused) {
    TestServer server(FastOptions(), LudoAndTiny);
    // "/ludox" and "/tinyludo" show that a path which merely starts or ends with a game's name
    // does not count as a match.
    for (const std::string path : {"/chess", "/", "/ludox", "/tinyludo", "/api/checkGame"})
        EXPECT_EQ(RefusedUpgradeStatus(server.Port(), path), 404) << path;
    // A trailing slash and a query string are accepted. Here 0 means the upgrade was not refused.
    for (const std::string path : {"/ludo", "/ludo/", "/tiny?v=1"})
        EXPECT_EQ(RefusedUpgradeStatus(server.Port(), path), 0) << path;
    EXPECT_EQ(HttpRequest(server.Port(), "GET", "/admin/state").status, 200) << "the server still serves";
}

TEST(DevServerGamesTest, CheckInAnswersWithTheNodeOfTheGameTheBodyNames) {
    TestServer server(FastOptions(), LudoAndTiny);
    const std::string base = "ws://127.0.0.1:" + std::to_string(server.Port());
    struct Case {
        const char* body;
        const char* game;
    };
    // The three bodies cover a Ludo key, a tiny key beside a Ludo-looking "gametype", and no
    // module key at all, which falls to Ludo.
    for (const Case c : {
             Case{R"({"gameId":"C1","gametype":"speed_regular","playerMode":2,"ludoModuleVersion":"1.0"})", "ludo"},
             Case{R"({"gameId":"C2","gametype":"classic_regular","tinyModuleVersion":"1.0"})", "tiny"},
             Case{R"({"gameId":"C3","gametype":"speed_regular","playerMode":2})", "ludo"},
         }) {
        const auto checkIn = HttpRequest(server.Port(), "POST", "/api/checkGame", c.body).Json();
        EXPECT_EQ(checkIn.at("status").to_number<int>(), 200) << c.body;
        EXPECT_EQ(Str(checkIn, "nodeIP"), base + "/" + c.game) << c.body;
        // Sent after the check-in for the same id, since a reconnection needs a table to go back
        // to. The equal cookies below show that both answers speak of the same room.
        const auto reconnection = HttpRequest(server.Port(), "POST", "/api/reconnection", c.body).Json();
        EXPECT_EQ(reconnection.at("status").to_number<int>(), 200) << c.body;
        EXPECT_EQ(Str(reconnection, "nodeIP"), base + "/" + c.game) << c.body;
        EXPECT_EQ(Str(reconnection, "awsalbcookie"), Str(checkIn, "awsalbcookie")) << c.body;
    }
    // Three check-ins and three reconnections leave three rooms, so the reconnections opened none
    // of their own.
    EXPECT_EQ(RoomsByGame(server.Port()),
              (std::multimap<std::string, std::string>{{"C1", "ludo"}, {"C2", "tiny"}, {"C3", "ludo"}}));

    // The checked-in room's cookie comes back on its own game's path only.
    const std::string cookie = Str(
        HttpRequest(server.Port(), "POST", "/api/checkGame", R"({"gameId":"C2","tinyModuleVersion":""})").Json(),
        "awsalbcookie");
    ClientLoop loop;
    // Both clients give the game id C2 and differ in path alone, so a difference in their cookies
    // comes from the path.
    WsClient onTiny(loop, server.Port(), "C2", "/tiny"), onLudo(loop, server.Port(), "C2");
    EXPECT_EQ(onTiny.SetCookieHeader(), "AWSALB=" + cookie + "; Path=/");
    EXPECT_NE(onLudo.SetCookieHeader(), onTiny.SetCookieHeader());
    // A Ludo reconnection for the tiny table finds nothing to go back to.
    const auto ludoReconnection =
        HttpRequest(server.Port(), "POST", "/api/reconnection", R"({"gameId":"C2","ludoModuleVersion":""})");
    // The status compared is the one inside the JSON body, not the HTTP status of the reply.
    EXPECT_NE(ludoReconnection.Json().at("status").to_number<int>(), 200);
}

}  // namespace
}  // namespace Korvell::DevServer::Testing
