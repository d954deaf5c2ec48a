/*
 * Runs server command lines through the parser: one long line whose values are checked field by
 * field, and a table of lines that must each be refused with a message. Both tests go through a
 * helper that builds the argument array.
 */
#include "devserver/server/ServerOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvell::DevServer {
namespace {

// Takes the arguments by value, so putting the program name in front, where argv has it, leaves
// the caller's list unchanged.
std::optional<ServerOptions> Parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "korvell-devserver");
    return ServerOptions::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(ServerOptionsTest, ReadsEveryKindOfOption) {
    const auto options = Parse({"--port", "0", "--seed", "9", "--dice", "6,3,1", "--bots", "1",
                                "--time-scale", "0.05", "--turn-time", "7.5", "--exit-after-match",
                                "--game-type", "classic_regular", "--pool-race", "2"});
    ASSERT_TRUE(options);
    // Port 0 is a valid choice, while 70000 in the refusal table lies above the largest TCP port,
    // 65535.
    EXPECT_EQ(options->port, 0);
    EXPECT_EQ(options->seed, 9u);
    EXPECT_EQ(options->dice, (std::vector<int>{6, 3, 1}));
    EXPECT_EQ(options->bots, 1);
    EXPECT_DOUBLE_EQ(options->timeScale, 0.05);
    EXPECT_DOUBLE_EQ(options->turnTime, 7.5);
    EXPECT_TRUE(options->exitAfterMatch);
    EXPECT_EQ(options->gameType, "classic_regular");
    EXPECT_EQ(options->poolRace, 2);
    EXPECT_EQ(options->bind, "127.0.0.1") << "loopback unless told otherwise";
}

TEST(ServerOptionsTest, RefusesBadValuesWithAMessage) {
    // The table mixes missing values, values out of range, an empty entry in the middle of a dice
    // list, a certificate path given on its own and an unknown option.
    for (const std::vector<const char*>& args : {std::vector<const char*>{"--port", "70000"},
                                                 {"--port"},
                                                 {"--dice", "6,7"},
                                                 {"--dice", "6,,1"},
                                                 {"--bots", "-1"},
                                                 {"--time-scale", "0"},
                                                 {"--turn-time", "-3"},
                                                 {"--players", "3"},
                                                 {"--pool-race", "8"},
                                                 {"--pool-race", "0"},
                                                 {"--tls-cert", "a.pem"},
                                                 {"--game-type", "pool"},
                                                 {"--room-grace", "soon"},
                                                 {"--frobnicate"}}) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        // Only the presence of a message is checked, so its wording can change freely.
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace Korvell::DevServer
