// The development host plays a practice launch with the bot, headless, as a host app
// would run the module: the host log ends with the practice-completion record and the
// launcher exits on its own.
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

std::vector<std::string> Lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            out.push_back(line);
        }
    }
    return out;
}

TEST(LudoPracticeLauncherE2ETest, TheBotPlaysThePracticeAndTheHostLogEndsWithItsCompletion) {
    const fs::path dir = fs::temp_directory_path() / ("korvell-practice-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // From the source root, as a developer runs it; --seconds only caps a run that hangs.
    const std::string cmd =
        "cd " + Quote(KORVELL_SOURCE_DIR) + " && " + Quote(KORVELL_LAUNCHER_BIN) +
        " --practice --headless --bot --exit-on-final --seconds 60 --host-log - --data-dir " +
        Quote((dir / "data").string()) + " >" + Quote((dir / "out.txt").string()) + " 2>" +
        Quote((dir / "err.txt").string());
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const auto lines = Lines(dir / "out.txt");
    ASSERT_FALSE(lines.empty());
    boost::json::value last = boost::json::parse(lines.back());
    if (const auto* inner = last.as_object().if_contains("record")) {
        last = *inner;  // in the development environment records are only logged
    }
    EXPECT_EQ(boost::json::serialize(last),
              R"({"type":"practiceCompleted","data":{"appId":"0","isPracticeCompleted":true,"poolId":"",)"
              R"("game_name":"ludo","game_type":""}})");
    std::size_t completions = 0;
    for (const auto& line : lines) {
        completions += line.find("\"practiceCompleted\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(completions, 1u);
    fs::remove_all(dir);
}

}  // namespace
