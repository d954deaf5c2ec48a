// Whole Pool matches across processes: the development server and two development
// hosts, each seat played by PoolBot through the cue's inputs. Whether a watcher on
// loopback ever falls a sync interval behind depends on the machine's load (it runs one
// interval behind by design), so the loopback case checks the sync points' steps, not
// the absence of a jump; the late-strike case provokes one. The second seat lets
// its turns run out (--bot-idle), so the first device shoots every shot while the second
// watches it in step and the rules end the match after three missed turns; the server's
// clocks run at 1/10 (a 30-second turn is 3 s).
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "e2e/support/MatchRig.h"

namespace Korvell::E2E {
namespace {

constexpr double kMatchSeconds = 200;
constexpr const char* kShooter = "ann";
constexpr const char* kWatcher = "bob";

std::vector<std::string> ServerArgs() {
    return {"--bots", "0", "--seed", "11", "--time-scale", "0.1", "--turn-time", "30", "--reconnect-wait", "400"};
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

int PeerOf(const MatchRig& rig, const std::string& name) {
    for (const Frame& frame : rig.FramesStarting("in", "con#"))
        if (frame.text.find("\"playerName\":\"" + name + "\"") != std::string::npos)
            return frame.peer;
    return 0;
}

// Two devices at one table: the shooter connects first (and so breaks), then the watcher.
struct Table {
    explicit Table(const std::string& name) : rig(name), second(name + "-2") {}
    bool Start(const std::string& variant) {
        if (!rig.StartServer(ServerArgs()) || !rig.StartClient(ClientArgs(variant, kShooter, false)))
            return false;
        if (!rig.WaitForFrame("in", "con#", 30))
            return false;
        return second.StartClient(ClientArgs(variant, kWatcher, true), rig.WriteConfig(rig.port()));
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

TEST_P(PoolMatchE2E, TwoDevicesPlayToTheResultWithEveryShotInStep) {
    Table table(std::string("pool-") + GetParam());
    ASSERT_TRUE(table.Start(GetParam()));
    table.ExpectBothEnded();
    table.ExpectSameResult();
    const MatchRig& rig = table.rig;
    EXPECT_FALSE(rig.FramesStarting("in", "strike#").empty());
    EXPECT_FALSE(rig.FramesStarting("in", "submitTurn#").empty());
    EXPECT_FALSE(rig.FramesStarting("out", "synced#").empty()) << "the sync relay carried snapshots";
    const int watcher = PeerOf(rig, kWatcher);
    ASSERT_NE(watcher, 0);
    bool watcherSynced = false;
    for (const auto& [key, steps] : SyncSteps(rig)) {
        watcherSynced = watcherSynced || key.first == watcher;
        for (int step : steps) EXPECT_EQ(step % 50, 0) << "peer " << key.first << " turn " << key.second;
    }
    EXPECT_TRUE(watcherSynced) << "the watching device simulated the shots and sent its snapshots";
    EXPECT_TRUE(rig.FramesStarting("in", "rcon#").empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, PoolMatchE2E, ::testing::Values("classic_regular", "9ballpool_regular"),
                         [](const auto& param) { return std::string(param.param[0] == 'c' ? "eight" : "nine"); });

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
