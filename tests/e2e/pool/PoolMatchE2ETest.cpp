// Whole Pool matches across processes: the development server and two development
// hosts, each seat played by PoolBot through the cue's inputs.
//  - Both seats playing: every shot is struck on one device and watched on the other, to
//    the result on both. The server's rack is short (KORVELL_POOL_RACE=2: on the eight
//    after two of the group, the nine next after two other balls), so a match ends, and
//    the called eight is reached, in a few shots; turns are 6 s of real time (clocks at 1/5).
//  - The second seat idle (--bot-idle): the first device shoots every shot while the
//    second watches it in step, and the rules end the match after three missed turns;
//    clocks at 1/10 (a 30-second turn is 3 s).
// The watcher starts a shot one sync interval after the shooter, so on loopback it
// never falls behind: no sync point is skipped and no "Syncing Error" shows. The
// late-strike case delays the frames to one device to make it jump and catch up.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "e2e/support/MatchRig.h"

namespace Korvell::E2E {
namespace {

constexpr double kMatchSeconds = 200;
constexpr const char* kShooter = "ann";
constexpr const char* kWatcher = "bob";
constexpr const char* kSyncingError = "Syncing Error. Updating Game Screen";
// The largest distance (world units; a ball's radius is 0.325) allowed between the two
// devices' places of a ball at one sync step.
constexpr double kSyncTolerance = 0.05;

std::vector<std::string> ServerArgs() {
    return {"--bots", "0", "--seed", "11", "--time-scale", "0.1", "--turn-time", "30", "--reconnect-wait", "400"};
}

// Both seats strike: a turn of 6 s leaves the bot time for a pocket call and its shot.
std::vector<std::string> PlayingServerArgs() {
    return {"--bots", "0", "--seed", "11", "--time-scale", "0.2", "--turn-time", "30", "--reconnect-wait", "400"};
}

std::vector<std::string> ClientArgs(const std::string& variant, const std::string& name, bool idle) {
    std::vector<std::string> args{"--bot", "--game", "pool", "--variant", variant, "--room", "POOLE2E",
                                  "--name", name, "--env", "dev", "--seconds", "220"};
    if (idle)
        args.push_back("--bot-idle");
    return args;
}

// The frames of one peer's "sync#" per struck turn, in order of steps sent.
std::map<std::pair<int, int>, std::vector<int>> SyncSteps(const MatchRig& rig) {
    std::map<std::pair<int, int>, std::vector<int>> steps;
    for (const Frame& frame : rig.FramesStarting("in", "sync#")) {
        const auto body = boost::json::parse(frame.text.substr(5)).as_object();
        steps[{frame.peer, static_cast<int>(body.at("turnId").to_number<int>())}].push_back(
            static_cast<int>(body.at("step").to_number<int>()));
    }
    return steps;
}

// The peer whose "strike#" each turn was (the shooter of that turn).
std::map<int, int> Shooters(const MatchRig& rig) {
    std::map<int, int> shooters;
    for (const Frame& frame : rig.FramesStarting("in", "strike#")) {
        const auto body = boost::json::parse(frame.text.substr(7)).as_object();
        shooters.emplace(static_cast<int>(body.at("turnId").to_number<int>()), frame.peer);
    }
    return shooters;
}

// Each peer's ball places at each sync step of each turn: id -> (x, y, z), balls in play only.
using Places = std::map<int, std::array<double, 3>>;
std::map<std::tuple<int, int, int>, Places> SyncPlaces(const MatchRig& rig) {
    std::map<std::tuple<int, int, int>, Places> places;
    for (const Frame& frame : rig.FramesStarting("in", "sync#")) {
        const auto body = boost::json::parse(frame.text.substr(5)).as_object();
        Places& at = places[{frame.peer, static_cast<int>(body.at("turnId").to_number<int>()),
                             static_cast<int>(body.at("step").to_number<int>())}];
        for (const auto& value : body.at("balls").as_array()) {
            const auto& ball = value.as_object();
            if (ball.at("isPocketed").as_bool())
                continue;
            const auto& pos = ball.at("pos").as_object();
            const int id = ball.at("type") == "cue" ? 0 : static_cast<int>(ball.at("id").to_number<int>());
            at[id] = {pos.at("x").to_number<double>(), pos.at("y").to_number<double>(), pos.at("z").to_number<double>()};
        }
    }
    return places;
}

// Checks every shot's sync points on the wire and returns the largest distance between
// the two devices' places of one ball at one step.
double ExpectShotsInStep(const MatchRig& rig) {
    const auto steps = SyncSteps(rig);
    const auto shooters = Shooters(rig);
    const auto places = SyncPlaces(rig);
    int watched = 0;
    double largest = 0;
    for (const auto& [key, list] : steps) {
        const auto [peer, turn] = key;
        for (int step : list) EXPECT_EQ(step % 50, 0) << "peer " << peer << " turn " << turn;
        const auto shooter = shooters.find(turn);
        if (shooter == shooters.end() || shooter->second == peer)
            continue;
        // The watcher: from the shooter's first sync point (both reach the cue ball's
        // contact at the same step), one point every 50 steps, none skipped.
        ++watched;
        const auto theirs = steps.find({shooter->second, turn});
        if (theirs == steps.end()) {
            ADD_FAILURE() << "turn " << turn << ": the shooter sent no snapshot";
            continue;
        }
        EXPECT_EQ(list.front(), theirs->second.front()) << "turn " << turn << ": the watcher skipped its first sync point";
        for (std::size_t i = 1; i < list.size(); ++i)
            EXPECT_EQ(list[i] - list[i - 1], 50) << "turn " << turn << ": the watcher jumped";
        for (int step : list) {
            const auto mine = places.find({peer, turn, step});
            const auto other = places.find({shooter->second, turn, step});
            if (mine == places.end() || other == places.end())
                continue;
            for (const auto& [id, at] : mine->second) {
                const auto there = other->second.find(id);
                if (there == other->second.end())
                    continue;
                const double d = std::hypot(at[0] - there->second[0], at[1] - there->second[1], at[2] - there->second[2]);
                largest = std::max(largest, d);
                EXPECT_LE(d, kSyncTolerance) << "turn " << turn << " step " << step << " ball " << id;
            }
        }
    }
    EXPECT_GT(watched, 0) << "the watching device simulated the shots and sent its snapshots";
    return largest;
}

// Eight-ball's called pocket on the wire: on every turn whose shooter is on the eight
// (the last "turnfinished#" said so) the strike comes after the relayed call; no other
// turn has a call. Returns the number of turns on the eight.
int ExpectTheEightCalledBeforeItsStrike(const MatchRig& rig) {
    std::map<std::string, bool> onEight;  // player -> canPocket8Ball
    std::map<int, bool> turnOnEight;
    std::set<int> called;
    int eights = 0;
    for (const Frame& frame : rig.Frames()) {
        const auto hash = frame.text.find('#');
        if (hash == std::string::npos)
            continue;
        const std::string name = frame.text.substr(0, hash);
        if (name != "turnfinished" && name != "turnchange" && name != "pocketCalled" && name != "strike" &&
            name != "callPocket")
            continue;
        const auto body = boost::json::parse(frame.text.substr(hash + 1)).as_object();
        if (frame.dir == "out" && name == "turnfinished") {
            for (const auto& score : body.at("scores").as_array())
                onEight[std::string(score.at("playerName").as_string())] = score.at("canPocket8Ball").as_bool();
            continue;
        }
        const int turn = static_cast<int>(body.at("turnId").to_number<int>());
        if (frame.dir == "out" && name == "turnchange" && !turnOnEight.contains(turn)) {
            turnOnEight[turn] = onEight[std::string(body.at("activePlayer").as_string())];
            eights += turnOnEight[turn] ? 1 : 0;
        } else if (frame.dir == "out" && name == "pocketCalled") {
            EXPECT_TRUE(turnOnEight[turn]) << "a pocket called on turn " << turn << ", not on the eight";
            called.insert(turn);
        } else if (frame.dir == "in" && name == "callPocket") {
            EXPECT_TRUE(turnOnEight[turn]) << "the device called a pocket on turn " << turn;
        } else if (frame.dir == "in" && name == "strike" && turnOnEight[turn]) {
            EXPECT_TRUE(called.contains(turn)) << "turn " << turn << ": struck on the eight before the call was relayed";
        }
    }
    return eights;
}

int PeerOf(const MatchRig& rig, const std::string& name) {
    for (const Frame& frame : rig.FramesStarting("in", "con#"))
        if (frame.text.find("\"playerName\":\"" + name + "\"") != std::string::npos)
            return frame.peer;
    return 0;
}

// Two devices at one table: the shooter connects first (and so breaks), then the watcher.
struct Table {
    explicit Table(const std::string& name) : rig(name), second(name + "-2") {}
    bool Start(const std::string& variant, bool bothPlay = false) {
        if (!rig.StartServer(bothPlay ? PlayingServerArgs() : ServerArgs()) ||
            !rig.StartClient(ClientArgs(variant, kShooter, false)))
            return false;
        if (!rig.WaitForFrame("in", "con#", 30))
            return false;
        return second.StartClient(ClientArgs(variant, kWatcher, !bothPlay), rig.WriteConfig(rig.port()));
    }
    void ExpectBothEnded() {
        EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();
        EXPECT_EQ(second.WaitClient(kMatchSeconds), 0) << second.ClientLog();
    }
    void ExpectSameResult() {
        const auto first = rig.Result();
        const auto other = second.Result();
        ASSERT_TRUE(first) << rig.Describe();
        ASSERT_TRUE(other) << second.ClientLog();
        EXPECT_EQ(first->at("win_reason"), other->at("win_reason"));
        const auto winner = [](const boost::json::object& result) {
            for (const auto& user : result.at("users").as_array())
                if (user.at("status") == "W")
                    return std::string(user.at("name").as_string());
            return std::string();
        };
        EXPECT_FALSE(winner(*first).empty());
        EXPECT_EQ(winner(*first), winner(*other)) << "both devices show the server's result";
    }
    MatchRig rig;
    MatchRig second;  // its own scratch folder and host log; the server is the first's
};

class PoolMatchE2E : public ::testing::TestWithParam<const char*> {};

TEST_P(PoolMatchE2E, TwoPlayingDevicesReachTheResultWithEveryShotInStep) {
    const bool eightBall = std::string(GetParam()) == "classic_regular";
    Table table(std::string("pool-play-") + GetParam());
    // Read once by the server's Pool rooms when it starts.
    ::setenv("KORVELL_POOL_RACE", "2", 1);
    const bool started = table.Start(GetParam(), true);
    ::unsetenv("KORVELL_POOL_RACE");
    ASSERT_TRUE(started);
    table.ExpectBothEnded();
    table.ExpectSameResult();
    const MatchRig& rig = table.rig;
    std::set<int> strikers;
    for (const auto& [turn, peer] : Shooters(rig)) strikers.insert(peer);
    EXPECT_EQ(strikers.size(), 2u) << "both devices played shots" << rig.Describe();
    const double largest = ExpectShotsInStep(rig);
    ::testing::Test::RecordProperty("largest_sync_divergence", std::to_string(largest));
    std::printf("largest divergence between the devices at a sync step: %g\n", largest);
    EXPECT_EQ(rig.ClientLog().find(kSyncingError), std::string::npos) << "loopback: the first device never fell behind";
    EXPECT_EQ(table.second.ClientLog().find(kSyncingError), std::string::npos) << "nor the second";
    if (eightBall) {
        EXPECT_GT(ExpectTheEightCalledBeforeItsStrike(rig), 0) << "a player reached the eight" << rig.Describe();
    }
    EXPECT_TRUE(rig.FramesStarting("out", "error#").empty()) << "the server refused nothing either device sent";
    EXPECT_TRUE(rig.FramesStarting("in", "rcon#").empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, PoolMatchE2E, ::testing::Values("classic_regular", "9ballpool_regular"),
                         [](const auto& param) { return std::string(param.param[0] == 'c' ? "eight" : "nine"); });

TEST(PoolIdleE2E, ASecondDeviceThatNeverStrikesWatchesEveryShotInStepUntilItsThreeMissedTurnsEndTheMatch) {
    Table table("pool-idle");
    ASSERT_TRUE(table.Start("9ballpool_regular"));
    table.ExpectBothEnded();
    table.ExpectSameResult();
    const MatchRig& rig = table.rig;
    const auto result = rig.Result();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->at("win_reason"), "OPPONENT_MISSED_3_TURNS");
    const int watcher = PeerOf(rig, kWatcher);
    for (const auto& [turn, peer] : Shooters(rig)) EXPECT_NE(peer, watcher) << "the idle device struck on turn " << turn;
    EXPECT_FALSE(rig.FramesStarting("in", "submitTurn#").empty());
    ExpectShotsInStep(rig);
    EXPECT_TRUE(rig.FramesStarting("in", "rcon#").empty());
}

TEST(PoolSyncE2E, AWatcherWhoseStrikeArrivesLateJumpsToTheShootersSnapshotsAndCatchesUp) {
    Table table("pool-late");
    ASSERT_TRUE(table.rig.StartServer(ServerArgs()));
    // Every frame to the watcher waits 1.5 s until its first strike has gone out; the
    // snapshots behind it then arrive at once, a whole second of the shot ahead.
    ASSERT_EQ(table.rig.Admin(std::string("/admin/delay?ms=1500&player=") + kWatcher), 200);
    ASSERT_TRUE(table.rig.StartClient(ClientArgs("classic_regular", kShooter, false)));
    ASSERT_TRUE(table.rig.WaitForFrame("in", "con#", 30));
    ASSERT_TRUE(table.second.StartClient(ClientArgs("classic_regular", kWatcher, true),
                                         table.rig.WriteConfig(table.rig.port())));
    ASSERT_TRUE(table.rig.WaitForFrame("out", "striked#", 60, 2)) << table.rig.Describe();
    ASSERT_EQ(table.rig.Admin("/admin/delay?ms=0"), 200);
    table.ExpectBothEnded();
    table.ExpectSameResult();

    const int watcher = PeerOf(table.rig, kWatcher);
    const int shooter = PeerOf(table.rig, kShooter);
    const auto steps = SyncSteps(table.rig);
    const auto late = steps.find({watcher, 1});
    const auto ahead = steps.find({shooter, 1});
    ASSERT_NE(late, steps.end()) << table.rig.Describe();
    ASSERT_NE(ahead, steps.end());
    // Both devices simulate the same shot, so they reach the cue ball's contact (where
    // sync points begin) at the same step: a point the shooter sent and the late device
    // did not, below its last one, is a point it jumped over ("Syncing Error").
    bool jumped = false;
    for (int step : ahead->second)
        jumped = jumped || (step < late->second.back() &&
                            std::find(late->second.begin(), late->second.end(), step) == late->second.end());
    EXPECT_TRUE(jumped) << "the late device skipped its own sync points to the shooter's newest snapshot";
    EXPECT_NE(table.second.ClientLog().find(kSyncingError), std::string::npos) << "and showed why";
    EXPECT_EQ(table.rig.ClientLog().find(kSyncingError), std::string::npos) << "the shooter never falls behind";
    EXPECT_GE(late->second.back(), ahead->second.back() - 50) << "and it ended the shot in step";
}

TEST(PoolReconnectE2E, ADroppedDeviceReconnectsWithRconAndGetsTheRackBack) {
    Table table("pool-rcon");
    ASSERT_TRUE(table.Start("classic_regular"));
    ASSERT_TRUE(table.rig.WaitForFrame("out", "turnfinished#", 90, 2)) << table.rig.Describe();
    ASSERT_EQ(table.rig.Admin(std::string("/admin/drop?player=") + kShooter), 200);
    ASSERT_TRUE(table.rig.WaitForFrame("in", "rcon#", 60)) << table.rig.Describe();
    table.ExpectBothEnded();
    table.ExpectSameResult();
    const auto acks = table.rig.FramesStarting("out", "rcona#");
    ASSERT_FALSE(acks.empty());
    const auto ack = boost::json::parse(acks.front().text.substr(6)).as_object();
    EXPECT_EQ(ack.at("gameStarted"), true);
    EXPECT_TRUE(ack.at("pocketedBalls").is_array());
    EXPECT_FALSE(ack.at("scores").as_array().empty()) << "the scores to rebuild the rack from";
    const auto rcon = table.rig.FramesStarting("in", "rcon#");
    EXPECT_NE(rcon.front().text.find(kShooter), std::string::npos);
}

}  // namespace
}  // namespace Korvell::E2E
