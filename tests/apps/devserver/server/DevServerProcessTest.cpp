#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

#include "apps/devserver/server/AutoPlayer.h"

namespace Korvell::DevServer::Testing {
namespace {

// The binary as the README starts it: it announces its port, plays a client against
// a bot to the result and ends by itself.
TEST(DevServerProcessTest, BinaryServesABotMatchAndExitsAfterIt) {
    const std::string command = std::string(KORVELL_DEVSERVER_BINARY) +
                                " --port 0 --bots 1 --seed 3 --time-scale 0.01 --game-time 60 --bot-delay 0.3"
                                " --exit-after-match --quiet";
    FILE* process = popen(command.c_str(), "r");
    ASSERT_NE(process, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, process), nullptr);
    const std::string announce(line);
    const std::string prefix = "korvell-devserver listening on 127.0.0.1:";
    ASSERT_EQ(announce.rfind(prefix, 0), 0u) << announce;
    const auto port = static_cast<std::uint16_t>(std::stoi(announce.substr(prefix.size())));
    {
        ClientLoop loop;
        AutoPlayer ann(loop, port, "ann");
        ann.client.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
        PlayToResult(loop, {&ann}, 20s);
        EXPECT_FALSE(Str(ann.result, "cause").empty());
    }
    const int status = pclose(process);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace Korvell::DevServer::Testing
