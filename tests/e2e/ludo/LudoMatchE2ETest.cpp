// Whole Ludo matches across processes: the development server with server-side bots,
// and the development host whose seat is played by LudoBot. The server runs its
// clocks at 1/20 (a 160-second turn is 8 s, room for the die's replay and the pawn's
// walk before the acknowledgement); the client keeps its own fixed waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/support/MatchRig.h"

namespace Korvell::E2E {
namespace {

// The client is launched under this name, and the admin hooks and result checks look the seat up
// by it, so all must agree.
constexpr const char* kPlayer = "alice";
// Upper limit in real seconds for a whole match, not its expected length; the scaled game time of
// 120 takes 6 s.
constexpr double kMatchSeconds = 75;

// Arguments for a server with the given number of bots. At a scale of 0.05 the reconnect wait of
// 400 becomes 20 s and the move acknowledgement wait 2 s. The extras go last, and tests use them
// to repeat a flag such as --game-time, so the later value has to win.
std::vector<std::string> ServerArgs(int bots, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--bots",           std::to_string(bots),
                                  "--seed",           "11",
                                  "--time-scale",     "0.05",
                                  "--turn-time",      "160",
                                  "--game-time",      "120",
                                  "--move-ack-wait",  "40",
                                  "--reconnect-wait", "400"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// The seat is always played by the bot in the dev environment; a test that needs another
// environment has to write its own list.
std::vector<std::string> ClientArgs(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--bot", "--name", kPlayer, "--env", "dev"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::size_t Count(const std::vector<std::string>& items, const std::string& item) {
    return static_cast<std::size_t>(std::count(items.begin(), items.end(), item));
}

// Position of the first item equal to `item` at or after `from`; npos when none.
std::size_t IndexOf(const std::vector<std::string>& items, const std::string& item, std::size_t from = 0) {
    for (std::size_t i = from; i < items.size(); ++i)
        if (items[i] == item)
            return i;
    return std::string::npos;
}

// Finds the first frame at or after `from` with this direction and text prefix. Directions are the
// server's: "in" comes from the client, "out" goes to it. When an earlier search gave npos,
// passing that as `from` skips the loop and gives npos again, so checking the last search of a
// chain covers the whole chain.
std::size_t FrameIndex(const std::vector<Frame>& frames, const std::string& dir, const std::string& prefix,
                       std::size_t from = 0) {
    for (std::size_t i = from; i < frames.size(); ++i)
        if (frames[i].dir == dir && frames[i].text.rfind(prefix, 0) == 0)
            return i;
    return std::string::npos;
}

// Checks the result record that a finished match leaves: one entry per seat, each with its result
// fields, and the local player among them. A failed ASSERT returns from this helper only, not from
// the test that called it.
void ExpectResultUsers(const MatchRig& rig, std::size_t players) {
    const auto result = rig.Result();
    ASSERT_TRUE(result) << rig.Describe();
    const auto& users = result->at("users").as_array();
    ASSERT_EQ(users.size(), players);
    bool self = false;
    for (const auto& user : users) {
        const auto& u = user.as_object();
        EXPECT_TRUE(u.contains("rank") && u.contains("prize") && u.contains("status") && u.contains("score"));
        self = self || u.at("name").as_string() == kPlayer;
    }
    EXPECT_TRUE(self) << "the local player is among the users";
    const auto events = rig.HostEvents();
    EXPECT_LT(IndexOf(events, "GAME_STARTED"), IndexOf(events, "GAME_RESULT"));
}

struct MatchCase {
    // Names both the rig and the generated test, so it has to be unique and made of characters
    // GoogleTest accepts in a test name.
    const char* name;
    int players;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class LudoMatchE2E : public ::testing::TestWithParam<MatchCase> {};

TEST_P(LudoMatchE2E, TheBotPlaysTheMatchToTheResultRecord) {
    const MatchCase c = GetParam();
    MatchRig rig(c.name);
    // The client takes one seat and bots the rest, so a match of four starts three bots.
    ASSERT_TRUE(rig.StartServer(ServerArgs(c.players - 1)));
    ASSERT_TRUE(rig.StartClient(ClientArgs({"--players", std::to_string(c.players)})));
    EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();

    ExpectResultUsers(rig, static_cast<std::size_t>(c.players));
    const auto events = rig.HostEvents();
    EXPECT_EQ(events.front(), "CHECK_GAME_API");
    EXPECT_EQ(Count(events, "CHECK_GAME_API_SUCCESS"), 1u);
    // The seat was played through the client's own inputs: rolls and moves went out.
    EXPECT_EQ(rig.FramesStarting("in", "con#").size(), 1u);
    EXPECT_FALSE(rig.FramesStarting("in", "rollDice#").empty()) << rig.Describe();
    EXPECT_FALSE(rig.FramesStarting("in", "pawnMovedA#").empty()) << "the board acknowledges moves";
    EXPECT_TRUE(rig.FramesStarting("in", "rcon#").empty());
}

INSTANTIATE_TEST_SUITE_P(Players, LudoMatchE2E, ::testing::Values(MatchCase{"two", 2}, MatchCase{"four", 4}),
                         [](const auto& param) { return std::string(param.param.name); });

// A cookie handed over at launch replaces the one a check-in would bring: no CHECK_GAME_API event
// may appear, and the channel has to present that same cookie to the server.
TEST(LudoLaunchE2E, AHostCookieSkipsTheCheckInAndIsPresented) {
    MatchRig rig("cookie");
    ASSERT_TRUE(rig.StartServer(ServerArgs(1)));
    ASSERT_TRUE(rig.StartClient(ClientArgs({"--cookie", "devnode-1"})));
    EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();

    const auto events = rig.HostEvents();
    EXPECT_EQ(Count(events, "CHECK_GAME_API"), 0u);
    const auto cookie = rig.FramesStarting("in", "awsAlbCookie#");
    ASSERT_FALSE(cookie.empty()) << rig.Describe();
    EXPECT_NE(cookie.front().text.find(R"("cookie":"devnode-1")"), std::string::npos) << cookie.front().text;
    ExpectResultUsers(rig, 2);
}

// One way for the check-in to fail, with what the host should be told. The failure message is
// compared by its start, the close reason in full.
struct CheckInFailure {
    const char* name;
    const char* hook;          // admin hook before the launch ("" none)
    bool deadService;          // the REST address has nothing listening
    const char* env;           // launch environment
    const char* failureStart;  // CHECK_GAME_API_FAILURE message prefix ("" no event expected)
    const char* reason;
};
void PrintTo(const CheckInFailure& c, std::ostream* os) {
    *os << c.name;
}

class CheckInFailureE2E : public ::testing::TestWithParam<CheckInFailure> {};

// Every case must end in a close request before a channel is tried, so neither a connection
// attempt nor a "con#" frame may be seen.
TEST_P(CheckInFailureE2E, EndsWithItsEventAndCloseRequestAndNoChannel) {
    const CheckInFailure c = GetParam();
    MatchRig rig(c.name);
    ASSERT_TRUE(rig.StartServer(ServerArgs(1)));
    if (*c.hook != '\0') {
        ASSERT_EQ(rig.Admin(c.hook), 200);
    }
    // Left empty unless the service is to be unreachable; only then is a configuration written
    // that points to a port where nothing listens.
    std::optional<std::filesystem::path> config;
    if (c.deadService)
        config = rig.WriteConfig(DeadPort());
    ASSERT_TRUE(rig.StartClient({"--bot", "--name", kPlayer, "--env", c.env}, config));
    EXPECT_EQ(rig.WaitClient(30), 0) << rig.Describe();

    const auto events = rig.HostEvents();
    // Without a configuration for the environment no failure event is expected, so that case
    // checks only the close reason and the missing channel.
    if (*c.failureStart != '\0') {
        const std::size_t attempt = IndexOf(events, "CHECK_GAME_API");
        const std::size_t failure = IndexOf(events, "CHECK_GAME_API_FAILURE");
        // Must come before the order checks: npos is the largest size_t, so a missing failure
        // would pass as later than the attempt.
        ASSERT_NE(failure, std::string::npos) << rig.Describe();
        EXPECT_LT(attempt, failure);
        // Only the start is fixed, since in the unreachable case the cause of the connection error
        // follows it.
        EXPECT_EQ(rig.EventMessage("CHECK_GAME_API_FAILURE").rfind(c.failureStart, 0), 0u)
            << rig.EventMessage("CHECK_GAME_API_FAILURE");
        EXPECT_LT(failure, IndexOf(events, "CLOSE_CLIENT"));
    }
    EXPECT_EQ(rig.CloseReason(), c.reason) << rig.Describe();
    EXPECT_EQ(Count(events, "CHECK_GAME_API_SUCCESS"), 0u);
    EXPECT_EQ(Count(events, "WS_CONNECTION_ATTEMPT"), 0u);
    EXPECT_TRUE(rig.FramesStarting("in", "con#").empty());
}

// The server runs in all three cases. The first makes it answer 500, the second sends the client
// to a dead port, and the third names an environment, "nowhere", that has no configuration.
INSTANTIATE_TEST_SUITE_P(CheckIn, CheckInFailureE2E,
                         ::testing::Values(CheckInFailure{"status500", "/admin/checkin?status=500", false,
                                                          "dev", "API Status: 500",
                                                          "CheckIn Failed - invalid status 500"},
                                           CheckInFailure{"unreachable", "", true, "dev",
                                                          "Failed to connect to Check In API due to : ",
                                                          "CheckIn Failed - couldn't connect to server"},
                                           CheckInFailure{"noConfiguration", "", false, "nowhere", "",
                                                          "CheckIn Failed - No active env config"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Starts a match and waits until the bot has rolled at least once.
void StartPlaying(MatchRig& rig, std::vector<std::string> serverExtra = {},
                  std::vector<std::string> clientExtra = {}) {
    ASSERT_TRUE(rig.StartServer(ServerArgs(1, std::move(serverExtra))));
    ASSERT_TRUE(rig.StartClient(ClientArgs(std::move(clientExtra))));
    // A roll proves that the channel is up and the board is in play, so whatever the test does
    // next hits a running match.
    ASSERT_TRUE(rig.WaitForFrame("in", "rollDice#", 30)) << rig.Describe();
}

TEST(LudoReconnectionE2E, ADroppedSocketReconnectsWithRconAndPlayGoesOn) {
    MatchRig rig("drop");
    // 240 at a scale of 0.05 is 12 s, twice the default, leaving time for the drop, the
    // reconnection and further rolls.
    StartPlaying(rig, {"--game-time", "240"});
    const std::size_t rollsBefore = rig.FramesStarting("in", "rollDice#").size();
    ASSERT_EQ(rig.Admin(std::string("/admin/drop?player=") + kPlayer), 200);
    ASSERT_TRUE(rig.WaitForFrame("out", "rcona#", 30)) << rig.Describe();
    EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();

    const auto frames = rig.Frames();
    const std::size_t rcon = FrameIndex(frames, "in", "rcon#");
    // Searched from the "rcon#" on, so an answer counts only after the request. The assertion on
    // rcona covers both, because a missing "rcon#" makes this search fail too.
    const std::size_t rcona = FrameIndex(frames, "out", "rcona#", rcon);
    ASSERT_NE(rcona, std::string::npos);
    EXPECT_NE(FrameIndex(frames, "in", "rollDice#", rcona), std::string::npos) << "play goes on after rcona";
    EXPECT_GT(rig.FramesStarting("in", "rollDice#").size(), rollsBefore);
    // The new channel has to resume the seat with "rcon#"; a second "con#" would mean it joined
    // afresh.
    EXPECT_EQ(rig.FramesStarting("in", "con#").size(), 1u);

    const auto events = rig.HostEvents();
    EXPECT_LT(IndexOf(events, "RECONNECTION_API"), IndexOf(events, "RECONNECTION_API_SUCCESS"));
    ExpectResultUsers(rig, 2);
}

TEST(LudoReconnectionE2E, AReconnectionAnswerOtherThan200EndsInGameUnavailable) {
    MatchRig rig("refused");
    StartPlaying(rig);
    // Set before the drop, so the reconnection's own request gets the 503. The first check-in is
    // already past and is not affected.
    ASSERT_EQ(rig.Admin("/admin/checkin?status=503"), 200);
    ASSERT_EQ(rig.Admin(std::string("/admin/drop?player=") + kPlayer), 200);
    EXPECT_EQ(rig.WaitClient(30), 0) << rig.Describe();

    const auto events = rig.HostEvents();
    EXPECT_LT(IndexOf(events, "RECONNECTION_API"), IndexOf(events, "RECONNECTION_API_FAILURE"));
    EXPECT_EQ(rig.EventMessage("RECONNECTION_API_FAILURE"), "Reconnection API failed due to Status: 503");
    EXPECT_EQ(rig.CloseReason(), "Refailed");
    // The notice stays up until its button is pressed, and the bot's press is what lets the client
    // finish.
    EXPECT_NE(rig.ClientLog().find("LudoBot: presses \"Okay\" on \"Game Unavailable\""), std::string::npos);
    EXPECT_TRUE(rig.FramesStarting("in", "rcon#").empty());
}

TEST(LudoBackgroundE2E, AServerRfInTheBackgroundStillShowsTheFailureNotice) {
    MatchRig rig("rf-background");
    StartPlaying(rig, {"--game-time", "240"}, {"--app-state", "6:didEnterBackground"});
    // The pause handler's client log tells the server the app went away.
    ASSERT_TRUE(rig.WaitForFrame("in", "db#", 30)) << rig.Describe();
    // Sent only after "db#" has arrived, so the client is known to be in the background when the
    // refusal reaches it.
    ASSERT_EQ(rig.Admin(std::string("/admin/send?player=") + kPlayer + "&frame=rf"), 200);
    EXPECT_EQ(rig.WaitClient(30), 0) << rig.Describe();
    EXPECT_EQ(rig.CloseReason(), "Refailed") << rig.Describe();
    EXPECT_NE(rig.ClientLog().find("on \"Game Unavailable\""), std::string::npos);
}

TEST(LudoBackgroundE2E, ReturningFromTheBackgroundSendsExactlyOneRefresh) {
    MatchRig rig("refresh");
    // Coming back raises three notifications, willEnterForeground and didBecomeActive twice, and
    // together they may cause one "refresh#", not one each.
    StartPlaying(rig, {"--game-time", "240"},
                 {"--app-state", "6:didEnterBackground", "--app-state", "7:willEnterForeground",
                  "--app-state", "7:didBecomeActive", "--app-state", "7.2:didBecomeActive"});
    EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();
    EXPECT_EQ(rig.FramesStarting("in", "refresh#").size(), 1u) << rig.Describe();
    EXPECT_EQ(rig.FramesStarting("out", "refresh#").size(), 1u);
    EXPECT_NE(rig.ClientLog().find("GameManager: overlay : Reconnecting"), std::string::npos);
    ExpectResultUsers(rig, 2);
}

TEST(LudoReconnectionE2E, ANodeMismatchEmptiesTheCookieAndReconnects) {
    MatchRig rig("node-mismatch");
    StartPlaying(rig, {"--game-time", "240"});
    ASSERT_EQ(rig.Admin(std::string("/admin/send?player=") + kPlayer + "&frame=nodeMisMatch"), 200);
    // The server's frame alone must bring the client to reconnect; nothing here drops the socket.
    ASSERT_TRUE(rig.WaitForFrame("in", "rcon#", 30)) << rig.Describe();
    EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();

    const auto events = rig.HostEvents();
    EXPECT_LT(IndexOf(events, "RECONNECTION_API"), IndexOf(events, "RECONNECTION_API_SUCCESS"));
    EXPECT_NE(rig.ClientLog().find("On Node MisMatch for awsAlbCookie : "), std::string::npos);
    // The reconnected channel presents the cookie of the reconnection answer.
    EXPECT_EQ(rig.FramesStarting("in", "awsAlbCookie#").size(), 2u) << rig.Describe();
    ExpectResultUsers(rig, 2);
}

TEST(LudoSessionEndE2E, LeavingSendsCloseAndGoesBackOnCloseaWithLeaveTable) {
    MatchRig rig("leave");
    // The bot leaves by itself early on, so the longer game time keeps the match from ending
    // first.
    StartPlaying(rig, {"--game-time", "240"}, {"--bot-leave", "1"});
    EXPECT_EQ(rig.WaitClient(30), 0) << rig.Describe();
    const auto frames = rig.Frames();
    const std::size_t close = FrameIndex(frames, "in", "close#");
    ASSERT_NE(close, std::string::npos) << rig.Describe();
    // Searched from the client's "close#", so the acknowledgement has to follow the request.
    EXPECT_NE(FrameIndex(frames, "out", "closea#", close), std::string::npos);
    EXPECT_EQ(Count(rig.HostEvents(), "TPG_Client_LudoLeaveTable"), 1u);
    EXPECT_EQ(rig.CloseReason(), "Leave Table");
    // Leaving ends the session without a result record, unlike a match played to its end.
    EXPECT_FALSE(rig.Result());
}

TEST(LudoSessionEndE2E, MissingThreeTurnsDisqualifies) {
    MatchRig rig("disqualified");
    // A turn of 60 is 3 s here, so three missed turns take 9 s plus the opponent's turns, while
    // the game time of 400 gives 20 s.
    ASSERT_TRUE(rig.StartServer(ServerArgs(1, {"--game-time", "400", "--turn-time", "60"})));
    // StartPlaying cannot be used, since it waits for a roll and an idle bot makes none. The idle
    // bot still presses "Okay" on the notice, which the log check below relies on.
    ASSERT_TRUE(rig.StartClient(ClientArgs({"--bot-idle"})));
    EXPECT_EQ(rig.WaitClient(kMatchSeconds), 0) << rig.Describe();
    EXPECT_TRUE(rig.FramesStarting("in", "rollDice#").empty());
    EXPECT_NE(rig.ClientLog().find("LudoBot: presses \"Okay\" on \"Disqualified!!\""), std::string::npos)
        << rig.Describe();
    EXPECT_EQ(rig.CloseReason(), "Disqualified");
}

}  // namespace
}  // namespace Korvell::E2E
