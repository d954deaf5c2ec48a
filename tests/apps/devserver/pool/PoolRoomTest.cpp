/*
 * Drives a pool room through frames and timers as two devices would, without sockets. A test seats
 * the players, runs the countdown by hand, sends strike and submitturn frames, and reads back what
 * each peer was sent. The host collects frames per peer until they are taken, so leftovers have to
 * be drained before the next step is checked. The cases cover relaying between players, judging a
 * reported shot, ending the match, reconnecting and playing against a bot.
 */
#include "devserver/pool/PoolRoom.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "devserver/rooms/ManualRoomHost.h"

namespace Korvell::DevServer::Pool {
namespace {

namespace json = boost::json;

constexpr PeerId kAnn = 1, kBob = 2;

// A Pool room on a host without sockets: what each peer receives is read back as
// (name, body) pairs.
class PoolRoomTest : public ::testing::Test {
  protected:
    // Keeping frames is switched on and the bot count set before the room is built, so both are in
    // place from the room's first action.
    void Make(const std::string& gameType, int bots = 0) {
        host.SetKeepFrames(true);
        options.bots = bots;
        room = std::make_unique<PoolRoom>(host, random, options, "P1", gameType, "node-a");
    }
    void Send(PeerId peer, const std::string& name, const std::string& body) { room->OnFrame(peer, {name, body}); }
    // The gametype in the body is the same for nine-ball rooms too; what the room plays comes from
    // the game type given to Make.
    void Connect(PeerId peer, const std::string& name) {
        Send(peer, "con", R"({"gameId":"P1","gametype":"classic_regular","playerName":")" + name + R"("})");
    }
    struct Got {
        std::string name;
        json::value body;
    };
    // Empties the peer's queue, so a second call shows only what came in between. A frame is split
    // at its first '#', which leaves any later one in the body.
    std::vector<Got> Take(PeerId peer) {
        std::vector<Got> out;
        for (const auto& frame : host.TakeFrames(peer)) {
            const auto hash = frame.find('#');
            const std::string body = frame.substr(hash + 1);
            // An empty body becomes a null value, because the JSON parser rejects empty text.
            out.push_back({frame.substr(0, hash), body.empty() ? json::value() : json::parse(body)});
        }
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Got>& got) {
        std::vector<std::string> names;
        for (const auto& g : got) names.push_back(g.name);
        return names;
    }
    // Returns the first match, or null if there is none. The pointer leads into the list passed
    // in, so that list must outlive it; on a temporary the result is good only for a check within
    // the same expression.
    static const Got* Find(const std::vector<Got>& got, const std::string& name) {
        for (const auto& g : got)
            if (g.name == name)
                return &g;
        return nullptr;
    }
    // Both players seated and the start countdown run: the break is ann's.
    void StartTwo(const std::string& gameType) {
        Make(gameType);
        Connect(kAnn, "ann");
        Connect(kBob, "bob");
        host.RunNext();  // the start countdown
        // Ann's opening frames are kept for the tests that look at them and bob's are dropped, so
        // both queues are empty when a test begins.
        start = Take(kAnn);
        Take(kBob);
    }
    // One rail contact is the default, because a shot that pockets nothing needs one to be fair. A
    // test can thus report a dry shot without causing a foul.
    static std::string Ball(int id, bool pocketed, int pocket = 0, int seq = 0, int rails = 1) {
        return R"({"id":)" + std::to_string(id) + R"(,"pos":{"x":0.1,"y":0,"z":0.2},"isPocketed":)" +
               (pocketed ? "true" : "false") + R"(,"pocketId":)" + std::to_string(pocket) + R"(,"pocketedSeq":)" +
               std::to_string(seq) + R"(,"hitRailCount":)" + std::to_string(rails) + "}";
    }
    // The three places differ on purpose: the cue ball at (1, 1), its free place at (-1, -1) and
    // the nine's at (0.5, 0.25). A test can tell from one coordinate which of them the room used.
    static std::string Submit(int turnId, const std::string& balls, int firstHit, bool scratch = false) {
        return R"({"gameId":"P1","turnId":)" + std::to_string(turnId) + R"(,"balls":[)" + balls +
               R"(],"cueBall":{"id":0,"type":"cue","isPocketed":)" + (scratch ? "true" : "false") +
               R"(,"pos":{"x":1,"y":0,"z":1}},"firstHitBall":{"id":)" + std::to_string(firstHit) +
               R"(},"spawnPos":{"x":-1,"y":0,"z":-1},"ball9SpawnPos":{"x":0.5,"y":0,"z":0.25}})";
    }

    ManualRoomHost host;
    std::mt19937_64 random{7};
    ServerOptions options;
    // Declared after the host, the random source and the options it is built with, so it is
    // destroyed before them.
    std::unique_ptr<PoolRoom> room;
    std::vector<Got> start;
};

TEST_F(PoolRoomTest, SeatsCountdownAndABreakWithTheCueBallInHand) {
    StartTwo("classic_regular");
    // The full list is compared, so an extra, missing or reordered frame fails the test.
    EXPECT_EQ(Names(start), (std::vector<std::string>{"cona", "seats", "seats", "stime", "start", "turnchange"}));
    const auto& go = Find(start, "start")->body.as_object();
    EXPECT_EQ(go.at("gameType"), "classic_regular");
    EXPECT_TRUE(go.at("seed").is_number());
    const auto& turn = Find(start, "turnchange")->body.as_object();
    EXPECT_EQ(turn.at("activePlayer"), "ann");
    EXPECT_EQ(turn.at("turnId"), 1);
    EXPECT_EQ(turn.at("isBreakingTurn"), true);
    EXPECT_EQ(turn.at("isCueBallInHand"), true);
    EXPECT_EQ(turn.at("lowestNumberedBall"), 0) << "eight-ball has no lowest ball";
}

TEST_F(PoolRoomTest, RelaysAimStrikeOnceAndSyncOnlyToTheOtherPlayer) {
    StartTwo("classic_regular");
    // The refusal goes to the sender alone; ann must not notice that bob tried to play.
    Send(kBob, "strike", R"({"turnId":1})");
    EXPECT_EQ(Names(Take(kBob)), std::vector<std::string>{"error"}) << "not bob's turn";
    EXPECT_TRUE(Take(kAnn).empty());
    Send(kAnn, "cueaimchange", R"({"turnId":1,"power":0.5})");
    EXPECT_EQ(Names(Take(kBob)), std::vector<std::string>{"cueAimChanged"});
    EXPECT_TRUE(Take(kAnn).empty());
    Send(kAnn, "strike", R"({"turnId":1,"strikeForce":{"x":3,"y":0,"z":4}})");
    // The same turn id again, as after a resend. It is dropped without an error, and the shooter
    // gets the relayed strike as well as the watcher.
    Send(kAnn, "strike", R"({"turnId":1,"strikeForce":{"x":3,"y":0,"z":4}})");
    for (PeerId peer : {kAnn, kBob}) {
        const auto got = Take(peer);
        ASSERT_EQ(Names(got), std::vector<std::string>{"striked"}) << "a repeated strike is not relayed";
        EXPECT_EQ(got[0].body.at("strikeForce").at("z"), 4);
        EXPECT_EQ(got[0].body.at("activePlayer"), "ann");
    }
    const std::string sync = R"({"turnId":1,"step":50,"balls":[)" + Ball(3, false) + "]}";
    Send(kAnn, "sync", sync);
    Send(kBob, "sync", R"({"turnId":1,"step":100,"balls":[]})");
    // The raw frames are read here instead of parsed ones, to show that the snapshot's text is
    // passed on unchanged.
    const auto toBob = host.TakeFrames(kBob);
    ASSERT_EQ(toBob.size(), 1u);
    EXPECT_EQ(toBob[0], "synced#" + sync) << "the shooter's snapshot, as sent";
    const auto toAnn = Take(kAnn);
    ASSERT_EQ(Names(toAnn), std::vector<std::string>{"synced"});
    // The watcher's snapshot is relayed too, although it isn't his turn.
    EXPECT_EQ(toAnn[0].body.at("step"), 100);
}

TEST_F(PoolRoomTest, TheFirstReportIsJudgedAndGivesRackSlotsGroupsAndTheNextTurn) {
    StartTwo("classic_regular");
    Send(kAnn, "strike", R"({"turnId":1})");
    Take(kAnn);
    Take(kBob);
    // The order values 0 and 1 in the report become rack places 1 and 2. Judging this report moves
    // the room to turn 2, so bob's report for turn 1 no longer counts and produces no frames.
    Send(kAnn, "submitturn", Submit(1, Ball(3, true, 2, 0) + "," + Ball(12, true, 5, 1) + "," + Ball(4, false), 1));
    Send(kBob, "submitturn", Submit(1, Ball(4, true, 2, 0), 1));  // the watcher's, one turn late: ignored
    const auto got = Take(kBob);
    ASSERT_EQ(Names(got), (std::vector<std::string>{"turnfinished", "turnchange"}));
    const auto& finished = got[0].body.as_object();
    const auto& balls = finished.at("balls").as_array();
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0].at("rackSeqNo"), 1);
    EXPECT_EQ(balls[1].at("rackSeqNo"), 2);
    EXPECT_EQ(balls[2].at("isPocketed"), false);
    EXPECT_EQ(finished.at("scores").at(0).at("pocketedBalls").as_array().size(), 2u);
    EXPECT_EQ(finished.at("scores").at(0).at("assignedBall"), "") << "the break leaves the table open";
    const auto& turn = got[1].body.as_object();
    EXPECT_EQ(turn.at("activePlayer"), "ann") << "a ball down on the break keeps the table";
    EXPECT_EQ(turn.at("turnId"), 2);
    EXPECT_EQ(turn.at("isBreakingTurn"), false);
    EXPECT_EQ(turn.at("isCueBallInHand"), false);
}

TEST_F(PoolRoomTest, AScratchGivesTheOpponentTheBallInHandAtTheReportedPlace) {
    StartTwo("classic_regular");
    Send(kAnn, "strike", R"({"turnId":1})");
    Send(kAnn, "submitturn", Submit(1, Ball(3, false), 1, true));
    const auto got = Take(kBob);
    const auto* finished = Find(got, "turnfinished");
    ASSERT_TRUE(finished);
    // The report has the cue ball at x = 1, but after a scratch the room uses the free place sent
    // along with it.
    EXPECT_EQ(finished->body.at("cueBall").at("pos").at("x"), -1) << "put back at the free place";
    const auto* turn = Find(got, "turnchange");
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->body.at("activePlayer"), "bob");
    EXPECT_EQ(turn->body.at("isCueBallInHand"), true);
}

TEST_F(PoolRoomTest, NineBallNamesTheLowestBallAndRespotsANinePocketedOnAFoul) {
    StartTwo("9ballpool_regular");
    EXPECT_EQ(Find(start, "turnchange")->body.at("lowestNumberedBall"), 1);
    Send(kAnn, "strike", R"({"turnId":1})");
    Send(kAnn, "submitturn", Submit(1, Ball(1, true, 1, 0) + "," + Ball(9, false), 1));
    auto got = Take(kBob);
    ASSERT_TRUE(Find(got, "turnchange"));
    EXPECT_EQ(Find(got, "turnchange")->body.at("lowestNumberedBall"), 2);
    Send(kAnn, "strike", R"({"turnId":2})");
    // Ann kept the table, so this is turn 2 and the 2 is the ball to hit first. The nine is
    // reported at x = 0.1 and must come back at its own spawn place, x = 0.5, with the match still
    // running.
    Send(kAnn, "submitturn", Submit(2, Ball(9, true, 3, 0), 5));  // the 5 first: a foul
    got = Take(kBob);
    const auto* finished = Find(got, "turnfinished");
    ASSERT_TRUE(finished);
    const auto& nine = finished->body.at("balls").at(0);
    EXPECT_EQ(nine.at("isPocketed"), false);
    EXPECT_EQ(nine.at("pos").at("x"), 0.5);
    EXPECT_FALSE(Find(got, "result"));
    EXPECT_EQ(Find(got, "turnchange")->body.at("activePlayer"), "bob");
}

TEST_F(PoolRoomTest, TheEightNeedsACallAndEndsTheMatchWithTheResult) {
    StartTwo("classic_regular");
    Send(kAnn, "callpocket", R"({"pocketId":2})");
    EXPECT_EQ(Names(Take(kAnn)), std::vector<std::string>{"error"}) << "ann is not on the eight";
    Send(kAnn, "strike", R"({"turnId":1})");
    // The eight on the break loses at once, so bob wins without having played.
    Send(kAnn, "submitturn", Submit(1, Ball(8, true, 2, 0), 1));
    const auto got = Take(kBob);
    const auto* result = Find(got, "result");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body.at("cause"), "BALL8_POCKETED");
    EXPECT_EQ(result->body.at("winnerName"), "bob");
    EXPECT_EQ(host.RoomsFinished(), 1);
    EXPECT_TRUE(room->Finished());
}

TEST_F(PoolRoomTest, ReconnectionSendsTheRackAndTheTurn) {
    StartTwo("classic_regular");
    Send(kAnn, "strike", R"({"turnId":1})");
    Send(kAnn, "submitturn", Submit(1, Ball(3, true, 2, 0) + "," + Ball(4, false), 1));
    Take(kAnn);
    room->OnPeerClosed(kAnn);
    EXPECT_TRUE(Find(Take(kBob), "disconnected"));
    // A new connection has a new peer id, so the seat is found again by the player's name, and
    // PeerOf must return the new id afterwards.
    constexpr PeerId kAnnAgain = 3;
    Send(kAnnAgain, "rcon", R"({"gameId":"P1","playerName":"ann"})");
    const auto got = Take(kAnnAgain);
    ASSERT_EQ(Names(got), (std::vector<std::string>{"rcona", "turnchange"}));
    const auto& ack = got[0].body.as_object();
    EXPECT_EQ(ack.at("gameStarted"), true);
    ASSERT_EQ(ack.at("pocketedBalls").as_array().size(), 1u);
    EXPECT_EQ(ack.at("pocketedBalls").at(0).at("id"), 3);
    EXPECT_EQ(ack.at("pocketedBalls").at(0).at("rackSeqNo"), 1);
    // Ball 3 is in the rack and ball 4 on the table; neither may show up in both lists.
    EXPECT_EQ(ack.at("balls").as_array().size(), 1u) << "the balls in play";
    EXPECT_EQ(room->PeerOf("ann"), kAnnAgain);
}

TEST_F(PoolRoomTest, ABotStrikesAtItsTargetAndTheWatchersReportIsItsShot) {
    Make("classic_regular", 1);
    // One human is enough here: the bot fills the second seat and the countdown can run.
    Connect(kAnn, "ann");
    host.RunNext();  // the start countdown
    Take(kAnn);
    Send(kAnn, "strike", R"({"turnId":1})");
    Send(kAnn, "submitturn", Submit(1, Ball(3, false) + "," + Ball(4, false), 1));  // ann's dry break
    Take(kAnn);
    host.RunNext();  // the bot's pause
    const auto got = Take(kAnn);
    ASSERT_EQ(Names(got), (std::vector<std::string>{"cueAimChanged", "striked"}));
    const auto& strike = got[1].body.as_object();
    EXPECT_EQ(strike.at("activePlayer"), "bot1");
    const double fx = strike.at("strikeForce").at("x").to_number<double>();
    const double fz = strike.at("strikeForce").at("z").to_number<double>();
    // The offset is (-0.9, -0.8) with length about 1.204, which scaled to 30 gives roughly (-22.4,
    // -19.9). From the scratch place at (-1, -1) both signs would be positive.
    EXPECT_NEAR(std::hypot(fx, fz), 30.0, 1e-3);
    EXPECT_LT(fx, 0) << "from the cue ball at (1, 1) towards the 3 at (0.1, 0.2)";
    EXPECT_LT(fz, 0);
    Send(kAnn, "sync", R"({"turnId":2,"step":50,"balls":[]})");
    EXPECT_TRUE(Take(kAnn).empty()) << "a bot gets no snapshots and sends none back";
    // On the bot's turn the report comes from ann's device. The test asks only that the turn is
    // decided, not whether the bot pockets its ball.
    Send(kAnn, "submitturn", Submit(2, Ball(3, false) + "," + Ball(4, false), 3));
    const auto after = Take(kAnn);
    ASSERT_TRUE(Find(after, "turnfinished"));
    ASSERT_TRUE(Find(after, "turnchange"));
}

}  // namespace
}  // namespace Korvell::DevServer::Pool
