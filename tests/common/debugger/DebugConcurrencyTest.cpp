/*
 * Four threads write 300 lines apiece through Debug into one log file, which is then read back and
 * checked line by line. Debug's file, level and engine-log switch are process-wide, so they are
 * set before the threads start and put back after the last join. A line that was torn or mixed
 * with another fails the pattern, a lost one breaks the numbering or the total, and the order
 * within a thread is checked as well.
 */
#include "common/debugger/Debug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Korvell::Common::Debugger::Debug;
using Korvell::Common::Debugger::LogLevel;

TEST(DebugConcurrency, LinesFromManyThreadsStayWhole) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("korvell_debug_concurrency_" + std::to_string(::getpid()) + ".log"))
                                 .string();
    std::filesystem::remove(path);
    Debug::SetEngineLogEnabled(false);
    ASSERT_TRUE(Debug::SetLogFile(path));
    Debug::SetLogLevel(LogLevel::All);

    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                const std::string text = "thread " + std::to_string(t) + " line " + std::to_string(i);
                // Rotating through the three kinds makes all the writing paths compete for the
                // same file.
                switch (i % 3) {
                    case 0:
                        Debug::Log(text);
                        break;
                    case 1:
                        Debug::LogWarning(text);
                        break;
                    default:
                        Debug::LogError(text);
                        break;
                }
            }
        });
    }
    // The threads must be finished before the log settings change below, or late lines could miss
    // the file.
    for (std::thread& th : threads) {
        th.join();
    }
    Debug::SetLogFile("");
    Debug::SetLogLevel(LogLevel::None);
    Debug::SetEngineLogEnabled(true);

    std::ifstream in(path);
    const std::regex shape(R"(\S+ \[(Log|Warning|Error)\] thread (\d) line (\d+))");
    // The line number expected next from each thread. Threads may interleave freely, but within
    // one thread the numbers must run 0, 1, 2 and so on.
    std::vector<int> next(kThreads, 0);
    int count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        const int t = std::stoi(m[2]);
        EXPECT_EQ(std::stoi(m[3]), next[t]++) << "lines of one thread keep their order";
    }
    EXPECT_EQ(count, kThreads * kLines);
    std::filesystem::remove(path);
}

}  // namespace
