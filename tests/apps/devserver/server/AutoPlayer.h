/*
 * Plays a Ludo seat by itself over a real WebSocket, so a test can carry a whole match to its end
 * without scripting the frames. AutoPlayer::Step() takes one frame at a time and answers the turn
 * cycle: "turnchange" leads to a roll, "diceRolled" to a move or an empty acknowledgement,
 * "pawnMoved" to an acknowledgement. The test must send the "con#" frame itself, under the same
 * game id, before PlayToResult() steps the players round until all hold a result or time runs out.
 */
#pragma once

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <string>
#include <vector>

#include "apps/devserver/server/DevServerTestKit.h"

namespace Korvell::DevServer::Testing {

using namespace std::chrono_literals;

inline std::string Str(const boost::json::value& v, std::string_view key) {
    return std::string(v.at(key).as_string());
}
inline std::int64_t Int(const boost::json::value& v, std::string_view key) {
    // Takes a number in either integer or floating form as long as it converts exactly: 3.0 gives
    // 3, while 3.5 throws.
    return v.at(key).to_number<std::int64_t>();
}

namespace json = boost::json;

// A player that answers its own turns: rolls, moves the first movable pawn and
// acknowledges its moves. Every frame it receives is kept.
struct AutoPlayer {
    AutoPlayer(ClientLoop& loop, std::uint16_t port, std::string who)
        : client(loop, port), name(std::move(who)) {}

    // Handles one frame if one is waiting; returns false once "result" has arrived.
    bool Step(std::chrono::milliseconds wait = 5ms) {
        auto frame = client.Next(wait);
        // Silence is not the end: with no frame waiting, the answer still depends on whether the
        // result has come.
        if (!frame)
            return result.is_null();
        const json::value body = frame->Json();
        frames.push_back(*frame);
        if (frame->name == "turnchange" && Str(body, "activePlayer") == name && !passive) {
            // Kept for the answers to "diceRolled", which take their turn id from here and not
            // from the frame.
            turnId = Int(body, "turnId");
            client.Send("rollDice#" +
                        json::serialize(json::object{
                            {"activePlayer", name}, {"gameId", gameId}, {"turnId", turnId}, {"roundId", 0}}));
        } else if (frame->name == "diceRolled" && Str(body, "activePlayer") == name) {
            rolls.push_back(static_cast<int>(Int(body, "rolledNumber")));
            const auto& movable = body.at("movablePawns").as_array();
            // A roll that can move nothing still has to be acknowledged, with pawn 0 standing for
            // no move.
            if (movable.empty()) {
                client.Send("pawnMovedA#" + json::serialize(json::object{{"activePlayer", name},
                                                                         {"gameId", gameId},
                                                                         {"turnId", turnId},
                                                                         {"movedPawnId", 0},
                                                                         {"roundId", 0}}));
            } else {
                client.Send("movePawn#" +
                            json::serialize(json::object{{"activePlayer", name},
                                                         {"gameId", gameId},
                                                         {"turnId", turnId},
                                                         {"selectedPawn", Int(movable.at(0), "id")},
                                                         {"roundId", 0}}));
            }
        } else if (frame->name == "pawnMoved" && Str(body, "activePlayer") == name) {
            client.Send("pawnMovedA#" +
                        json::serialize(json::object{{"activePlayer", name},
                                                     {"gameId", gameId},
                                                     {"turnId", Int(body, "turnId")},
                                                     {"movedPawnId", Int(body.at("pawnMoved"), "id")},
                                                     {"roundId", 0}}));
        } else if (frame->name == "result") {
            result = body;
        }
        return result.is_null();
    }

    // Gives copies in order of arrival, so at(0) is the earliest. Frames a test read straight from
    // the client, with Expect() for example, are not among them, because Step() alone fills the
    // list.
    std::vector<Frame> Named(std::string_view wanted) const {
        std::vector<Frame> out;
        for (const auto& f : frames)
            if (f.name == wanted)
                out.push_back(f);
        return out;
    }

    WsClient client;
    std::string name;
    // Must match the game id in the test's "con#" frame.
    std::string gameId = "T1";
    std::int64_t turnId = 0;
    bool passive = false;  // never acts on its own turns
    std::vector<Frame> frames;
    std::vector<int> rolls;
    // Null until the match has ended; Step() and PlayToResult() both use that as their sign to go
    // on.
    json::value result;
};

inline void PlayToResult(ClientLoop& loop, std::vector<AutoPlayer*> players,
                         std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    bool going = true;
    while (going && std::chrono::steady_clock::now() < end) {
        going = false;
        // Step() stands on the left of the || so that it runs for every player. The other way
        // round, the first player still going would keep the later ones from reading their frames.
        for (auto* p : players) going = p->Step() || going;
    }
    for (auto* p : players) EXPECT_FALSE(p->result.is_null()) << p->name << " got no result";
}

}  // namespace Korvell::DevServer::Testing
