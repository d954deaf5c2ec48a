// Whole Carrom matches across processes: the development server with a server bot in the
// second seat, and the development host as the device of the first; and two development
// hosts, each with its seat bot, against each other. The local seat has
// no player of its own, so each of its turns runs out ("tte#") and three of them end the
// match; the bot's strikes are watched and reported by the device ("submitTurn#"). The
// clocks are short protocol seconds of real time, so a match takes about half a minute.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cmath>
#include <map>
#include <set>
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
// The fraud and refusal notices wait for their "Okay": the seat's bot presses it and
// strikes nothing.
TEST(CarromEndingsE2E, ServerNoticesEndInTheirCloseRequests) {
    const std::pair<const char*, const char*> cases[] = {
        {"fraud", "Fraud Detected"}, {"seatcancel", "Opponent did not enter"}, {"rf", "Refailed"}};
    for (const auto& [frame, reason] : cases) {
        SCOPED_TRACE(frame);
        MatchRig rig(std::string("carrom-") + frame);
        ASSERT_TRUE(rig.StartServer(ServerArgs()));
        std::vector<std::string> args = ClientArgs("classic_regular");
        args.insert(args.end(), {"--bot", "--bot-idle"});
        ASSERT_TRUE(rig.StartClient(args));
        ASSERT_TRUE(rig.WaitForFrame("out", "turnchange#", 30)) << rig.Describe();
        ASSERT_EQ(rig.Admin(std::string("/admin/send?player=") + kPlayer + "&frame=" + frame), 200);
        EXPECT_EQ(rig.WaitClient(30), 0) << rig.Describe();
        EXPECT_EQ(rig.CloseReason(), reason) << rig.Describe();
    }
}


// Two devices, each played by its bot through the striker's input. Both watch every
// strike and report it; the reports of one turn agree. The second device leaves after
// one strike of its own, which ends the match for the first with the result record.
TEST(CarromTwoDevicesE2E, TwoBotPlayedDevicesPlayToTheResultAndTheirReportsOfEachStrikeAgree) {
    // How far the two devices' settled boards may differ (board units): the server's own
    // agreement bound. Both run the same binary from the same layout and strike, so in
    // practice they agree exactly.
    constexpr double kTolerance = 0.05;
    MatchRig rig("carrom-two");
    ASSERT_TRUE(rig.StartServer({"--bots", "0", "--seed", "11", "--turn-time", "8", "--start-time", "2",
                                 "--reconnect-wait", "60"}));
    const auto args = [](const char* name) {
        return std::vector<std::string>{"--game", "carrom", "--variant", "classic_regular", "--name", name,
                                        "--room", "C-two",  "--env",     "dev",             "--bot"};
    };
    ASSERT_TRUE(rig.StartClient(args("asha")));
    ASSERT_TRUE(rig.WaitForFrame("in", "con#", 20)) << rig.Describe();  // asha takes the first seat
    auto second = args("ravi");
    second.insert(second.end(), {"--bot-leave", "1"});
    ASSERT_TRUE(rig.StartSecondClient(second));
    EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();
    EXPECT_EQ(rig.WaitSecondClient(10), 0) << rig.Describe();

    const auto result = rig.Result(1);
    ASSERT_TRUE(result) << rig.Describe();
    EXPECT_EQ(result->at("win_reason"), "OPPONENT_LEFT");
    const auto& users = result->at("users").as_array();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].at("name"), "asha");
    EXPECT_EQ(users[0].at("status"), "W");
    EXPECT_EQ(users[1].at("name"), "ravi");
    EXPECT_EQ(rig.CloseReason(2), "Leave Table");
    EXPECT_EQ(rig.FramesStarting("in", "close#").size(), 1u);
    for (const auto& event : rig.ServerEvents()) {
        EXPECT_EQ(event.find("disagree"), std::string::npos) << event;
    }

    // Every strike, by either device, was reported by both, and the reports agree: the
    // same pieces pocketed, the others (and the striker) at the same places.
    std::set<std::int64_t> struck;
    for (const auto& f : rig.FramesStarting("out", "striked#")) {
        struck.insert(boost::json::parse(f.text.substr(f.text.find('#') + 1)).at("turnId").as_int64());
    }
    std::map<std::int64_t, std::map<int, boost::json::object>> reports;  // turn → peer → body
    for (const auto& f : rig.FramesStarting("in", "submitTurn#")) {
        auto body = boost::json::parse(f.text.substr(f.text.find('#') + 1)).as_object();
        reports[body.at("turnId").as_int64()][f.peer] = std::move(body);
    }
    std::set<std::string> strikers;
    for (const auto& f : rig.FramesStarting("in", "strike#")) {
        strikers.insert(std::string(boost::json::parse(f.text.substr(f.text.find('#') + 1)).at("playerName").as_string()));
    }
    EXPECT_EQ(strikers, (std::set<std::string>{"asha", "ravi"})) << "both devices struck";
    ASSERT_GE(struck.size(), 2u) << rig.Describe();
    const auto number = [](const boost::json::value& v) { return v.is_double() ? v.as_double() : static_cast<double>(v.as_int64()); };
    for (const std::int64_t turn : struck) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_EQ(reports[turn].size(), 2u) << "both devices reported the strike";
        const auto& a = reports[turn].begin()->second;
        const auto& b = std::next(reports[turn].begin())->second;
        std::vector<const boost::json::object*> pa{&a.at("red").as_object()}, pb{&b.at("red").as_object()};
        for (const auto& c : a.at("coins").as_array()) pa.push_back(&c.as_object());
        for (const auto& c : b.at("coins").as_array()) pb.push_back(&c.as_object());
        pa.push_back(&a.at("striker").as_object());
        pb.push_back(&b.at("striker").as_object());
        ASSERT_EQ(pa.size(), pb.size());
        for (std::size_t i = 0; i < pa.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pa[i]->at("isPocketed"), pb[i]->at("isPocketed"));
            if (pa[i]->at("isPocketed").as_bool()) {
                continue;  // off the board it sits by its owner's score, which each screen puts elsewhere
            }
            EXPECT_NEAR(number(pa[i]->at("pos").at("x")), number(pb[i]->at("pos").at("x")), kTolerance);
            EXPECT_NEAR(number(pa[i]->at("pos").at("y")), number(pb[i]->at("pos").at("y")), kTolerance);
        }
    }
}

}  // namespace
}  // namespace Korvell::E2E
