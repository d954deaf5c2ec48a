/*
 * Drives the static Debug logger and checks what reaches its outputs: a temporary file, the
 * engine's Logger and, in one test, the host callback. The DebugFile fixture points Debug at a
 * file of its own, and tests read that back after logging. Level, file and engine switch are
 * process-wide, as are the sinks some tests install, so whatever a test changes has to be put back
 * before the next one runs.
 */
#include "common/debugger/Debug.h"

#include "common/debugger/LogBounds.h"
#include "common/host/NativePlatformCommunicator.h"
#include "engine/platform/HostCallback.h"

#include "engine/core/Logger.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Korvell::Common::Debugger::Debug;
using Korvell::Common::Debugger::LogLevel;

// Sends Debug's lines to a fresh file (stderr off) and restores the defaults afterwards.
class DebugFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Parameterized tests have names such as LevelSelectsKindsExactly/0. The slash would be
        // read as a directory, so it becomes an underscore.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            c = (c == '/') ? '_' : c;
        }
        path_ = (std::filesystem::temp_directory_path() /
                 ("korvell_debug_" + std::to_string(::getpid()) + "_" + name + ".log"))
                    .string();
        // A leftover file with the same name could add old lines to the counts.
        std::filesystem::remove(path_);
        Debug::SetEngineLogEnabled(false);
        ASSERT_TRUE(Debug::SetLogFile(path_));
    }
    void TearDown() override {
        Debug::SetLogFile("");
        Debug::SetLogLevel(LogLevel::None);
        Debug::SetEngineLogEnabled(true);
        std::filesystem::remove(path_);
    }
    // Reads the file afresh on each call while Debug still has it open, so tests rely on a line
    // being on disk by the time the logging call returns.
    std::vector<std::string> Lines() const {
        std::ifstream in(path_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::string path_;
};

// A level and, for each kind of line, whether that level lets it through.
struct LevelCase {
    LogLevel level;
    bool log;
    bool warning;
    bool error;
};
// Names the case in test listings.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << static_cast<int>(c.level);
}

class DebugLevels : public DebugFile, public ::testing::WithParamInterface<LevelCase> {};

// A level is a selection, not a threshold: Warning lets warnings through but drops errors, and All
// is the one level that passes every kind.
TEST_P(DebugLevels, LevelSelectsKindsExactly) {
    const LevelCase& c = GetParam();
    Debug::SetLogLevel(c.level);
    Debug::Log("a log");
    Debug::LogWarning("a warning");
    Debug::LogError("an error");
    std::vector<std::string> expected;
    if (c.log) {
        expected.push_back("[Log] a log");
    }
    if (c.warning) {
        expected.push_back("[Warning] a warning");
    }
    if (c.error) {
        expected.push_back("[Error] an error");
    }
    const std::vector<std::string> lines = Lines();
    // Stops here on a mismatch, because the loop below indexes expected by the number of lines
    // read.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DebugLevels,
                         ::testing::Values(LevelCase{LogLevel::None, false, false, false},
                                           LevelCase{LogLevel::Log, true, false, false},
                                           LevelCase{LogLevel::Warning, false, true, false},
                                           LevelCase{LogLevel::Error, false, false, true},
                                           LevelCase{LogLevel::All, true, true, true}));

TEST_F(DebugFile, StartsSilent) {
    // A fresh process starts at None; this binary's other tests restore it.
    EXPECT_EQ(Debug::GetLogLevel(), LogLevel::None);
    // Even an error is dropped at None.
    Debug::LogError("nothing");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DebugFile, LineCarriesUtcTimestampAndKind) {
    Debug::SetLogLevel(LogLevel::All);
    Debug::LogWarning("Failed to Dequeue : actionsToDispatch.Count 3");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // regex_match has to cover the whole line, so anything before the timestamp or after the
    // message would fail.
    EXPECT_TRUE(std::regex_match(
        lines[0],
        std::regex(
            R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \[Warning\] Failed to Dequeue : actionsToDispatch\.Count 3)")))
        << lines[0];
}

TEST_F(DebugFile, TokenValuesAreMaskedInEveryLine) {
    Debug::SetLogLevel(LogLevel::All);
    // The token is masked in two notations, as a JSON field named auth_token and as a query
    // parameter named authToken. Other fields keep their values, as the check on ann shows.
    Debug::Log(R"(launch {"player_name":"ann","auth_token":"s3cr3t"})");
    Debug::LogError("POST checkGame authToken=s3cr3t&x=1");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
        EXPECT_NE(line.find("***"), std::string::npos) << line;
    }
    EXPECT_NE(lines[0].find(R"("player_name":"ann")"), std::string::npos);
}

TEST_F(DebugFile, OneMegabytePlayerNameGivesABoundedLineWhileTheHostGetsTheRecordWhole) {
    using Korvell::Common::NativePlatformCommunicator;
    using Korvell::Common::Debugger::LogBounds;
    using Korvell::Engine::HostCallback;
    using Korvell::Engine::Logger;
    using Korvell::Engine::LogType;
    // 1 << 20 is 1,048,576 bytes, far above the limit for a single value.
    const std::string name(1 << 20, 'n');
    const std::string record =
        R"({"type":"result","player_name":")" + name + R"(","auth_token":"s3cr3t","rank":1})";
    std::vector<std::string> host;
    // Captures the record as the host receives it, to compare with the two log outputs, where it
    // is shortened and masked.
    HostCallback::Set([&](std::string_view json) { host.emplace_back(json); });
    std::vector<std::string> engineLines;
    Logger::SetSink([&](LogType, std::string_view text) { engineLines.emplace_back(text); });
    // The fixture switched the engine log off, and this test needs both outputs.
    Debug::SetEngineLogEnabled(true);
    Debug::SetLogLevel(LogLevel::All);

    NativePlatformCommunicator::callNativeMethod(record);

    // The sink and the callback hold references to local vectors, so both are removed before those
    // go out of scope.
    Logger::SetSink(nullptr);
    HostCallback::Set(nullptr);
    NativePlatformCommunicator::Reset();
    ASSERT_EQ(host.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of a megabyte each.
    EXPECT_TRUE(host[0] == record) << "the host record is exact";
    // The name keeps its first kMaxValueBytes bytes, followed by a marker with the number of bytes
    // removed. The fields after it must survive: the token masked, the rank unchanged.
    const std::string expectedTail = R"("player_name":")" + name.substr(0, LogBounds::kMaxValueBytes) +
                                     "\xE2\x80\xA6[cut " + std::to_string(name.size() - LogBounds::kMaxValueBytes) +
                                     R"( bytes]","auth_token":"***","rank":1})";
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(engineLines.size(), 1u);
    for (const std::string& line : {lines[0], engineLines[0]}) {
        EXPECT_LT(line.size(), 2 * LogBounds::kMaxValueBytes);
        EXPECT_NE(line.find("callNativeMethod : data : {\"type\":\"result\","), std::string::npos);
        // On failure the last 200 characters are printed, which is where the cut and the masked
        // token are.
        EXPECT_TRUE(line.ends_with(expectedTail)) << line.substr(line.size() > 200 ? line.size() - 200 : 0);
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos);
    }
}

TEST_F(DebugFile, TokenLongerThanTheCutIsMaskedWholeNotCut) {
    // Cutting before masking would leave the token's first bytes in the line.
    const std::string token(3 * Korvell::Common::Debugger::LogBounds::kMaxValueBytes, 'T');
    Debug::SetLogLevel(LogLevel::All);
    // Three places for the token: a plain JSON field, a field inside JSON that is itself an
    // escaped string, and a query parameter that starts beyond kMaxLineBytes, where the line limit
    // alone might have cut it.
    Debug::Log(R"(launch {"auth_token":")" + token + R"(","seat":1})");
    Debug::Log(R"(rcon#{"data":"{\"authToken\":\")" + token + R"(\"}"})");
    Debug::Log(std::string(Korvell::Common::Debugger::LogBounds::kMaxLineBytes, 'y') + " auth_token=" + token);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"(launch {"auth_token":"***","seat":1})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"(rcon#{"data":"{\"authToken\":\"***\"}"})"), std::string::npos) << lines[1];
    for (const std::string& line : lines) {
        // Three letters are searched for because a single T also occurs in every timestamp,
        // between date and time.
        EXPECT_EQ(line.find("TTT"), std::string::npos) << line.substr(0, 300);
    }
}

TEST_F(DebugFile, EngineLogSwitchSilencesStderrOnly) {
    Debug::SetLogLevel(LogLevel::Log);
    ::testing::internal::CaptureStderr();
    Debug::SetEngineLogEnabled(false);
    Debug::Log("quiet");
    Debug::SetEngineLogEnabled(true);
    Debug::Log("loud");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("quiet"), std::string::npos);
    // On stderr the kind comes before the timestamp, the reverse of the order in the file.
    EXPECT_TRUE(std::regex_search(err, std::regex(R"(\[Log\] \S+Z loud)"))) << err;
    // Both lines are in the file, so the switch did not affect it.
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(DebugFile, LinesGoThroughTheEngineLogAndFollowItsSwitch) {
    using Korvell::Engine::Logger;
    using Korvell::Engine::LogType;
    std::vector<std::pair<LogType, std::string>> engineLines;
    Logger::SetSink(
        [&](LogType type, std::string_view text) { engineLines.emplace_back(type, std::string(text)); });
    Debug::SetEngineLogEnabled(true);
    Debug::SetLogLevel(LogLevel::All);
    // The kind travels to the sink as a separate LogType, so the text expected below has a
    // timestamp but no [Error] tag.
    Debug::LogError("Failed {\"auth_token\":\"tok\"}");
    // This is the engine's own switch, not Debug's. It keeps the warning from the sink, while the
    // file still receives it.
    Logger::SetEnabled(false);
    Debug::LogWarning("while the engine log is off");
    Logger::SetEnabled(true);
    Logger::SetSink(nullptr);

    ASSERT_EQ(engineLines.size(), 1u);
    EXPECT_EQ(engineLines[0].first, LogType::Error);
    EXPECT_TRUE(std::regex_match(engineLines[0].second,
                                 std::regex(R"(\d{4}-\d\d-\d\dT[0-9:.]+Z Failed \{"auth_token":"\*\*\*"\})")))
        << engineLines[0].second;
    EXPECT_EQ(Lines().size(), 2u) << "the file gets both";
}

// Runs without the fixture and writes through Logger directly. Debug's switch must therefore act
// on the engine log itself, not just on the lines Debug passes to it.
TEST(DebugEngineLog, SwitchAlsoSilencesLinesWrittenStraightToTheEngineLog) {
    using Korvell::Engine::Logger;
    using Korvell::Engine::LogType;
    std::vector<std::string> engineLines;
    Logger::SetSink([&](LogType, std::string_view text) { engineLines.emplace_back(text); });
    Debug::SetEngineLogEnabled(false);
    Logger::Write(LogType::Log, "engine line while logs are off");
    Debug::SetEngineLogEnabled(true);
    Logger::Write(LogType::Log, "engine line while logs are on");
    Logger::SetSink(nullptr);
    ASSERT_EQ(engineLines.size(), 1u);
    EXPECT_EQ(engineLines[0], "engine line while logs are on");
}

TEST(DebugLogFile, UnopenableFileIsReported) {
    // The parent directory does not exist, so opening fails and the caller learns of it through
    // the return value.
    EXPECT_FALSE(Debug::SetLogFile("/nonexistent-dir/x/y.log"));
    EXPECT_TRUE(Debug::SetLogFile(""));
}

}  // namespace
