// The development host plays a Pool practice launch with the bot, headless, as a host
// app would run the module: the host log ends with the one practice-completion record,
// with its game type, and the launcher exits on its own.
#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

TEST(PoolPracticeLauncherE2ETest, TheBotPlaysThePracticeToOneCompletionRecord) {
    const fs::path dir = fs::temp_directory_path() / ("korvell-pool-practice-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // No --exit-on-final: a practice launch ends by itself after its record. --seconds
    // only caps a run that hangs.
    const std::string cmd = "cd " + Quote(KORVELL_SOURCE_DIR) + " && " + Quote(KORVELL_LAUNCHER_BIN) +
                            " --game pool --variant classic_regular --practice --headless --bot --seconds 60"
                            " --host-log - --data-dir " +
                            Quote((dir / "data").string()) + " >" + Quote((dir / "out.txt").string()) + " 2>" +
                            Quote((dir / "err.txt").string());
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<std::string> lines;
    std::ifstream in(dir / "out.txt");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    ASSERT_FALSE(lines.empty());
    boost::json::value last = boost::json::parse(lines.back());
    if (const auto* inner = last.as_object().if_contains("record")) {
        last = *inner;  // in the development environment records are only logged
    }
    const auto& record = last.as_object();
    EXPECT_EQ(record.at("type").as_string(), "practiceCompleted");
    EXPECT_EQ(record.at("data").at("game_name").as_string(), "pool");
    EXPECT_EQ(record.at("data").at("game_type").as_string(), "classic");
    EXPECT_TRUE(record.at("data").at("isPracticeCompleted").as_bool());
    std::size_t completions = 0;
    for (const auto& line : lines) {
        completions += line.find("\"practiceCompleted\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(completions, 1u);
    fs::remove_all(dir);
}

}  // namespace
