// One Carrom room on a manual host (no sockets, the clock moves timer by timer): the
// frames each device receives as the server plays its side of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/json/JsonRecord.h"
#include "devserver/carrom/CarromRoom.h"
#include "devserver/carrom/CarromRules.h"
#include "devserver/rooms/ManualRoomHost.h"
#include "games/carrom/protocol/ResultBroadcastData.h"
#include "games/carrom/protocol/StartBroadcastData.h"
#include "games/carrom/protocol/StatusBroadcastData.h"
#include "games/carrom/protocol/TurnChangeBroadcastData.h"
#include "games/carrom/protocol/TurnFinishedBroadcastData.h"
#include "session/envelope/MessageEnvelope.h"

namespace Korvell::DevServer::Carrom {
namespace {

namespace Json = Korvell::Common::Json;

// Peer ids of the two devices; the reconnect test uses 3 for ravi's new connection.
constexpr PeerId kAsha = 1;
constexpr PeerId kRavi = 2;

// The manual host, keeping the room's log lines.
class LoggingHost : public ManualRoomHost {
  public:
    std::vector<std::string> logs;
    void Log(std::string_view line) override { logs.emplace_back(line); }
};

// Drives one room by hand: Send feeds a frame in as a given peer, RunUntil fires the host's
// timers, and Take, Last and Count look at what a peer was sent. A test calls Make, directly or
// through TwoPlaying, before it sends anything, since the room does not exist until then.
class CarromRoomTest : public ::testing::Test {
  protected:
    void Make(const std::string& gameType, int bots = 0) {
        options.bots = bots;
        options.seatWait = 30;
        options.startTime = 3;
        options.turnTime = 15;
        options.botDelay = 1;
        host.SetKeepFrames(true);
        room = std::make_unique<CarromRoom>(host, random, options, "C1", gameType, "cookie");
    }
    // The result of Cut is dereferenced unchecked, so a frame given here has to be well formed: a
    // name, "#" and a payload.
    void Send(PeerId peer, const std::string& frame) { room->OnFrame(peer, *Session::MessageEnvelope::Cut(frame)); }
    // The gametype in this frame stays classic_regular whatever Make was given. The classic_bo3
    // test still gets its second round, so the type passed to Make is what counts there.
    void Connect(PeerId peer, const std::string& name) {
        Send(peer, R"(con#{"gameId":"C1","gametype":"classic_regular","playerName":")" + name + "\"}");
    }
    // Frames the peer got since the last call, kept in `seen` too.
    std::vector<std::string> Take(PeerId peer) {
        // TakeFrames hands over what is new, so the frames are copied into `seen`; without that, a
        // Count would lose what an earlier Last had already collected.
        auto frames = host.TakeFrames(peer);
        auto& all = seen[peer];
        all.insert(all.end(), frames.begin(), frames.end());
        return frames;
    }
    // The last frame named `name` the peer has received.
    std::string Last(PeerId peer, const std::string& name) {
        Take(peer);
        for (auto it = seen[peer].rbegin(); it != seen[peer].rend(); ++it)
            if (it->rfind(name + "#", 0) == 0)
                return it->substr(name.size() + 1);
        return {};
    }
    // Counts from the start of the test, or from the last time `seen` was cleared, not from the
    // previous call. Waiting for a second turn therefore means waiting for 2.
    int Count(PeerId peer, const std::string& name) {
        Take(peer);
        int n = 0;
        for (const auto& frame : seen[peer]) n += frame.rfind(name + "#", 0) == 0 ? 1 : 0;
        return n;
    }
    // Runs timers until `done` or nothing is left.
    template <class Done>
    bool RunUntil(Done done, int limit = 500) {
        // `done` is asked before each timer, so nothing fires when it already holds. The limit
        // stops a room that keeps setting new timers, and the last call to `done` takes in the
        // effect of the final timer.
        for (int i = 0; i < limit && !done(); ++i)
            if (!host.RunNext())
                break;
        return done();
    }
    // Reads the newest turnchange and dereferences it unchecked, so the peer must have received
    // one already.
    int Turn(PeerId peer) { return Json::Read<Wire::TurnChangeBroadcastData>(Last(peer, "turnchange"))->turnId; }
    std::string Active(PeerId peer) {
        return Json::Read<Wire::TurnChangeBroadcastData>(Last(peer, "turnchange"))->activePlayer;
    }
    // Both devices seated and at the first turn.
    void TwoPlaying(const std::string& gameType = "classic_regular") {
        Make(gameType);
        Connect(kAsha, "asha");
        Connect(kRavi, "ravi");
        // Stops at asha's first turnchange, so no later timer has fired when the test body begins.
        // She connected first and has the first turn.
        ASSERT_TRUE(RunUntil([&] { return Count(kAsha, "turnchange") == 1; }));
    }
    // A device's "submitTurn#" for `turn` with `pocketed` coins gone (and the queen on board).
    static std::string Submit(int turn, std::vector<int> pocketed, float shift = 0) {
        std::string coins;
        for (int id = 0; id < 18; ++id) {
            const auto spot = CarromRules::StartSpot(id);
            const bool gone = std::find(pocketed.begin(), pocketed.end(), id) != pocketed.end();
            coins += (id ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"color":")" +
                     (id < 9 ? "White" : "Black") + R"(","pos":{"x":)" + std::to_string(spot.x + shift) +
                     R"(,"y":)" + std::to_string(spot.y) + "},\"isPocketed\":" + (gone ? "true" : "false") + "}";
        }
        return R"(submitTurn#{"gameId":"C1","turnId":)" + std::to_string(turn) +
               R"(,"red":{"id":18,"color":"Red","pos":{"x":0,"y":0}},"striker":{"pos":{"x":0,"y":-2.3}},"coins":[)" +
               coins + "]}";
    }
    // The aim is fixed; the relay test looks for this force, y 1.5, in the frame the other device
    // gets.
    void Strike(PeerId peer, int turn) {
        Send(peer, R"(strike#{"turnId":)" + std::to_string(turn) +
                       R"(,"strikerPos":{"x":0.3,"y":-2.3},"strikerForce":{"x":0,"y":1.5}})");
    }

    // Declared before `room`, as are `random` and `options`: members are destroyed in reverse
    // order, so what the room was built with outlives it.
    LoggingHost host;
    // The fixed seed makes each run draw the same numbers.
    std::mt19937_64 random{7};
    ServerOptions options;
    std::unique_ptr<CarromRoom> room;
    std::map<PeerId, std::vector<std::string>> seen;
};

TEST_F(CarromRoomTest, SeatsCountdownStartAndTheFirstTurn) {
    TwoPlaying();
    EXPECT_EQ(Count(kAsha, "cona"), 1);
    EXPECT_EQ(Count(kRavi, "stime"), 1);
    const auto start = Json::Read<Wire::StartBroadcastData>(Last(kRavi, "start"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->whitePlayer, "asha");
    EXPECT_EQ(start->gameType, "classic_regular");
    EXPECT_EQ(Active(kRavi), "asha");
    // The second device to connect takes seat position 2; the first, asha, plays white and opens.
    EXPECT_NE(Last(kAsha, "seats").find(R"("playerName":"ravi","profilePic":"","seatPos":2)"), std::string::npos);
}

TEST_F(CarromRoomTest, AimIsRelayedToTheOtherDeviceAndTheStrikeToBoth) {
    TwoPlaying();
    const int turn = Turn(kAsha);
    Send(kAsha, R"(moveStriker#{"turnId":1,"strikerPos":{"x":0.5,"y":-2.3},"strikerForce":{"x":0,"y":0}})");
    EXPECT_EQ(Count(kRavi, "strikermoved"), 1);
    EXPECT_EQ(Count(kAsha, "strikermoved"), 0) << "not echoed to the aiming device";
    // Ravi strikes during asha's turn. The count of 0 is taken before her real strike, so the 1
    // that follows can come from hers alone.
    Send(kRavi, R"(strike#{"turnId":1,"strikerPos":{"x":0,"y":2.3},"strikerForce":{"x":0,"y":-1}})");
    EXPECT_EQ(Count(kAsha, "striked"), 0) << "out of turn";
    Strike(kAsha, turn);
    EXPECT_EQ(Count(kAsha, "striked"), 1);
    EXPECT_EQ(Count(kRavi, "striked"), 1);
    EXPECT_NE(Last(kRavi, "striked").find(R"("strikerForce":{"x":0,"y":1.5})"), std::string::npos);
}

TEST_F(CarromRoomTest, TurnFinishedWaitsForBothReportsAndCarriesTheAuthoritativeLayout) {
    TwoPlaying();
    const int turn = Turn(kAsha);
    Strike(kAsha, turn);
    // The device that did not strike reports first, which shows that one report is not enough to
    // finish the turn.
    Send(kRavi, Submit(turn, {0}));
    EXPECT_EQ(Count(kAsha, "turnfinished"), 0) << "the striker's device has not reported yet";
    // The 0.01 shift marks asha's report. Coin 1 must come back shifted by it, and the tolerance
    // of 0.0001 is far too small for ravi's unshifted position to pass.
    Send(kAsha, Submit(turn, {0}, 0.01f));
    ASSERT_EQ(Count(kRavi, "turnfinished"), 1);
    const auto finished = Json::Read<Wire::TurnFinishedBroadcastData>(Last(kRavi, "turnfinished"));
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->coins.at(0).isPocketed);
    EXPECT_NEAR(finished->coins.at(1).pos.x, CarromRules::StartSpot(1).x + 0.01f, 1e-4f) << "the striker's report";
    // Coin 0 is white and asha plays white, so seat 0 scores 1.
    EXPECT_EQ(finished->scores.at(0).totalScore, 1);
    ASSERT_TRUE(RunUntil([&] { return Count(kAsha, "turnchange") == 2; }));
    EXPECT_EQ(Active(kAsha), "asha") << "an own coin strikes again";
    EXPECT_EQ(Turn(kAsha), turn + 1);
}

// Two reports agree when the same coins are pocketed and the coins on the board lie
// within the bound; where a pocketed coin lies (by a score display, which each device's
// screen places elsewhere) does not count.
TEST_F(CarromRoomTest, ReportsDisagreeOnlyOverTheCoinsOnTheBoard) {
    // `frame` with coin `id` moved to x.
    const auto Moved = [](std::string frame, int id, float x) {
        // The search includes the text after the id, because a bare id 1 would first match the
        // queen's 18. From there it finds the next "x":, skips its four characters and replaces
        // the number up to the comma.
        const auto at = frame.find(R"("x":)", frame.find(R"({"id":)" + std::to_string(id) + R"(,"color":")"));
        return frame.replace(at + 4, frame.find(',', at) - at - 4, std::to_string(x));
    };
    // Asha's report is the same in each case, unshifted with coin 0 pocketed; ravi's varies. A
    // shift of 0.04 on the whole board still agrees, while moving coin 5 alone to x 1.0 does not.
    const struct {
        const char* name;
        // The other device's report of the turn asha struck; she reports coin 0 pocketed.
        std::function<std::string(int turn)> ravi;
        bool disagree;
    } cases[] = {
        {"the same board", [](int t) { return Submit(t, {0}); }, false},
        {"a pocketed coin elsewhere", [&](int t) { return Moved(Submit(t, {0}), 0, -5.75f); }, false},
        {"the board within the bound", [](int t) { return Submit(t, {0}, 0.04f); }, false},
        {"a coin on the board beyond it", [&](int t) { return Moved(Submit(t, {0}), 5, 1.0f); }, true},
        {"another coin pocketed", [](int t) { return Submit(t, {0, 1}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the old room goes first, then its leftover frames are drained into
        // `seen`, then `seen` is cleared. Stale turnchange frames would upset the count TwoPlaying
        // waits for.
        room.reset();
        Take(kAsha);
        Take(kRavi);
        seen.clear();
        host.logs.clear();
        TwoPlaying();
        const int turn = Turn(kAsha);
        Strike(kAsha, turn);
        Send(kAsha, Submit(turn, {0}));
        Send(kRavi, c.ravi(turn));
        // The turn finishes once whether or not the reports agree; a disagreement shows in the
        // log.
        ASSERT_EQ(Count(kAsha, "turnfinished"), 1);
        const bool logged = std::any_of(host.logs.begin(), host.logs.end(),
                                        [](const std::string& l) { return l.find("disagree") != std::string::npos; });
        EXPECT_EQ(logged, c.disagree);
    }
}

TEST_F(CarromRoomTest, AReportForAnotherTurnIsIgnoredAndTheDeadlineDecidesWithoutIt) {
    TwoPlaying();
    const int turn = Turn(kAsha);
    Strike(kAsha, turn);
    // If this report were accepted, asha's next one would complete the pair and finish the turn at
    // once; the count of 0 below rules that out.
    Send(kRavi, Submit(turn + 5, {0, 1}));
    Send(kAsha, Submit(turn, {}));
    EXPECT_EQ(Count(kAsha, "turnfinished"), 0);
    // With ravi's valid report still absent, a timer has to end the wait. Asha's report then
    // stands: coin 0 is on the board, and having pocketed nothing she loses the turn to ravi.
    ASSERT_TRUE(RunUntil([&] { return Count(kAsha, "turnfinished") == 1; }));
    const auto finished = Json::Read<Wire::TurnFinishedBroadcastData>(Last(kAsha, "turnfinished"));
    EXPECT_FALSE(finished->coins.at(0).isPocketed);
    ASSERT_TRUE(RunUntil([&] { return Count(kAsha, "turnchange") == 2; }));
    EXPECT_EQ(Active(kAsha), "ravi");
}

TEST_F(CarromRoomTest, ABotPlacesAimsAndStrikesAndTheDeviceReportDecides) {
    // One bot takes the second seat, so asha's connection is enough to start the match.
    Make("classic_regular", 1);
    Connect(kAsha, "asha");
    ASSERT_TRUE(RunUntil([&] { return Count(kAsha, "turnchange") == 1; }));
    Send(kAsha, R"(tte#{})");  // asha lets her turn go: the bot's turn
    ASSERT_TRUE(RunUntil([&] { return Count(kAsha, "striked") == 1; }));
    EXPECT_EQ(Count(kAsha, "strikermoved"), 1) << "placed and aimed before the strike";
    const std::string striked = Last(kAsha, "striked");
    EXPECT_NE(striked.find(R"("playerName":"bot1")"), std::string::npos);
    const int turn = Json::Read<Wire::TurnChangeBroadcastData>(Last(kAsha, "turnchange"))->turnId;
    // Coin 9 is the first black one, the bot's colour. Asha's is the sole device, so her report
    // finishes the turn without any timer being run.
    Send(kAsha, Submit(turn, {9}));
    const auto finished = Json::Read<Wire::TurnFinishedBroadcastData>(Last(kAsha, "turnfinished"));
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->scores.at(1).totalScore, 1) << "the bot's black coin";
}

TEST_F(CarromRoomTest, BestOfThreeGoesToRoundTwoWithAFreshBoard) {
    TwoPlaying("classic_bo3");
    const int turn = Turn(kAsha);
    Strike(kAsha, turn);
    // Ids 0 to 8 are all nine white coins, which wins asha the round; ravi's matching report
    // completes the pair.
    Send(kAsha, Submit(turn, {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    Send(kRavi, Submit(turn, {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(RunUntil([&] { return Count(kRavi, "status") == 1; }));
    const auto status = Json::Read<Wire::StatusBroadcastData>(Last(kRavi, "status"));
    EXPECT_EQ(status->roundWinner, "asha");
    EXPECT_EQ(status->nextRoundId, 2);
    EXPECT_EQ(status->maxRounds, 3);
    // The first start frame belongs to round 1, so round 2 is reached at the second. The round win
    // carries over while the pocketed coins are cleared, and no result goes out after one win in a
    // best of three.
    ASSERT_TRUE(RunUntil([&] { return Count(kRavi, "start") == 2; }));
    EXPECT_NE(Last(kRavi, "stime").find(R"("roundId":2)"), std::string::npos);
    const auto start = Json::Read<Wire::StartBroadcastData>(Last(kRavi, "start"));
    EXPECT_EQ(start->roundId, 2);
    EXPECT_EQ(start->scores.at(0).roundsWon, 1);
    EXPECT_TRUE(start->scores.at(0).pocketedCoins.empty()) << "a fresh board";
    EXPECT_EQ(Count(kRavi, "result"), 0);
}

TEST_F(CarromRoomTest, LeavingEndsTheMatchForTheOther) {
    TwoPlaying();
    Send(kRavi, "close#{}");
    // No timer is run in this test: the result must be out as soon as the close frame has been
    // handled.
    const auto result = Json::Read<Wire::ResultBroadcastData>(Last(kAsha, "result"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->cause, "OPPONENT_LEFT");
    EXPECT_EQ(result->winnerName, "asha");
    EXPECT_TRUE(room->Finished());
    EXPECT_EQ(host.RoomsFinished(), 1);
}

TEST_F(CarromRoomTest, NobodyElseEnteringCancelsTheSeatAndNamesNobody) {
    Make("freestyle_regular");
    Connect(kAsha, "asha");
    // Make leaves the bots at 0 and nobody else connects, so running the timers ends the wait for
    // a second player.
    ASSERT_TRUE(RunUntil([&] { return Count(kAsha, "result") == 1; }));
    EXPECT_NE(Last(kAsha, "seatcancel").find(R"("leftPlayer":"asha")"), std::string::npos);
    const auto result = Json::Read<Wire::ResultBroadcastData>(Last(kAsha, "result"));
    EXPECT_EQ(result->cause, "USER_NOT_ENTERED");
    EXPECT_TRUE(result->scores.empty());
}

TEST_F(CarromRoomTest, AReconnectingDeviceGetsTheLayoutAndTheTurn) {
    TwoPlaying();
    room->OnPeerClosed(kRavi);
    EXPECT_NE(Last(kAsha, "disconnected").find("ravi"), std::string::npos);
    // The new connection has another peer id, so the seat has to be found by player name. Peer 3
    // starts with no frames, and its single turnchange can come from the reconnect alone.
    Send(3, R"(rcon#{"gameId":"C1","playerName":"ravi"})");
    const std::string ack = Last(3, "rcona");
    EXPECT_NE(ack.find(R"("activePlayer":"asha")"), std::string::npos);
    EXPECT_NE(ack.find(R"("whitePlayer":"asha")"), std::string::npos);
    EXPECT_EQ(Count(3, "turnchange"), 1);
}

}  // namespace
}  // namespace Korvell::DevServer::Carrom
