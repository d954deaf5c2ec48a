// Whole Carrom matches across processes: the development server with a server bot in the
// second seat, and the development host as the device of the first. The local seat has
// no player of its own, so each of its turns runs out ("tte#") and three of them end the
// match; the bot's strikes are watched and reported by the device ("submitTurn#"). The
// clocks are short protocol seconds of real time, so a match takes about half a minute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/MatchRig.h"

namespace Korvell::E2E {
namespace {

constexpr const char* kPlayer = "asha";
constexpr double kMatchSeconds = 75;

std::vector<std::string> ServerArgs() {
    // Real time on both sides: the device's pieces settle on its own clock, and the server
    // waits for its reports in protocol seconds.
    return {"--bots", "1", "--seed", "11", "--turn-time", "4", "--start-time", "2", "--bot-delay", "1",
            "--reconnect-wait", "60"};
}

std::vector<std::string> ClientArgs(const std::string& variant) {
    return {"--game", "carrom", "--variant", variant, "--name", kPlayer, "--room", "C-" + variant, "--env", "dev"};
}

struct Kind {
    const char* variant;
    const char* assignedCoin;  // as "submitTurn#" carries it
};
void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.variant;
}

class CarromMatchE2E : public ::testing::TestWithParam<Kind> {};

TEST_P(CarromMatchE2E, TheMatchReachesTheResultRecordAndEveryStrikeIsReported) {
    MatchRig rig(std::string("carrom-") + GetParam().variant);
    ASSERT_TRUE(rig.StartServer(ServerArgs()));
    ASSERT_TRUE(rig.StartClient(ClientArgs(GetParam().variant)));
    EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();
    const auto result = rig.Result();
    ASSERT_TRUE(result) << rig.Describe();
    const auto& users = result->at("users").as_array();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].at("name"), kPlayer);
    EXPECT_EQ(result->at("win_reason"), "OPPONENT_MISSED_3_TURNS");

    EXPECT_EQ(rig.FramesStarting("in", "con#").size(), 1u);
    EXPECT_TRUE(rig.FramesStarting("in", "awsAlbCookie#").empty()) << "Carrom connects at once";
    EXPECT_EQ(rig.FramesStarting("in", "tte#").size(), 3u);
    const auto striked = rig.FramesStarting("out", "striked#");
    const auto reports = rig.FramesStarting("in", "submitTurn#");
    ASSERT_FALSE(striked.empty()) << rig.Describe();
    EXPECT_EQ(reports.size(), striked.size()) << "one report of every strike the device saw";
    for (const auto& report : reports) {
        EXPECT_NE(report.text.find(std::string("\"assignedCoin\":") + GetParam().assignedCoin), std::string::npos)
            << report.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CarromMatchE2E,
                         ::testing::Values(Kind{"classic_regular", "\"white\""}, Kind{"freestyle_regular", "null"}),
                         [](const ::testing::TestParamInfo<Kind>& kind) { return std::string(kind.param.variant); });

TEST(CarromReconnectionE2E, ADroppedSocketReconnectsWithRconAndPlayGoesOn) {
    MatchRig rig("carrom-drop");
    ASSERT_TRUE(rig.StartServer(ServerArgs()));
    ASSERT_TRUE(rig.StartClient(ClientArgs("classic_regular")));
    ASSERT_TRUE(rig.WaitForFrame("out", "turnchange#", 30)) << rig.Describe();
    ASSERT_EQ(rig.Admin(std::string("/admin/drop?player=") + kPlayer), 200);
    ASSERT_TRUE(rig.WaitForFrame("out", "rcona#", 30)) << rig.Describe();
    EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();
    EXPECT_EQ(rig.FramesStarting("in", "rcon#").size(), 1u);
    EXPECT_EQ(rig.FramesStarting("in", "con#").size(), 1u);
    EXPECT_TRUE(rig.Result()) << "play went on to the result";
}

// Fraud, a cancelled seat and the reconnection refused each end in their close request.
TEST(CarromEndingsE2E, ServerNoticesEndInTheirCloseRequests) {
    const std::pair<const char*, const char*> cases[] = {
        {"fraud", "Fraud Detected"}, {"seatcancel", "Opponent did not enter"}, {"rf", "Refailed"}};
    for (const auto& [frame, reason] : cases) {
        SCOPED_TRACE(frame);
        MatchRig rig(std::string("carrom-") + frame);
        ASSERT_TRUE(rig.StartServer(ServerArgs()));
        ASSERT_TRUE(rig.StartClient(ClientArgs("classic_regular")));
        ASSERT_TRUE(rig.WaitForFrame("out", "turnchange#", 30)) << rig.Describe();
        ASSERT_EQ(rig.Admin(std::string("/admin/send?player=") + kPlayer + "&frame=" + frame), 200);
        EXPECT_EQ(rig.WaitClient(30), 0) << rig.Describe();
        EXPECT_EQ(rig.CloseReason(), reason) << rig.Describe();
    }
}

}  // namespace
}  // namespace Korvell::E2E
