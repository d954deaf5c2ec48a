// The recorder as a file on disk: a header, one flushed line per event, secrets masked,
// a bounded ring, and whole numbered lines from many threads at once.
#include "recording/Recorder.h"
#include "recording/RecordingFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Korvell::Recording::Recorder;
using Korvell::Recording::RecordingFile;

// The recorder is driven through static calls and so is shared by all tests in the process. Each
// test gets its own path, and the teardown makes sure no recording carries over into the next
// test.
class RecorderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only the name is built here and no file is created, which the test that expects no file
        // at all depends on.
        path = (fs::temp_directory_path() /
                ("korvell-recorder-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl"))
                   .string();
    }
    void TearDown() override {
        // Stops before the file is removed. This also runs after tests that have already stopped
        // the recorder or never started it, so Stop must accept both.
        Recorder::Stop();
        fs::remove(path);
    }
    // Reads through a separate stream, so it sees only what the recorder has already passed on to
    // the file, not what may still sit in a buffer.
    std::string Text() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string path;
};

TEST_F(RecorderTest, EachEventIsOnDiskAsSoonAsItIsNoted) {
    ASSERT_TRUE(Recorder::Start({path, 0}, nullptr));
    Recorder::Note("ws.out", {{"ch", std::string_view("T1")}, {"text", std::string_view("G#")}, {"hb", true}});
    // Still running: what a crash now would leave behind.
    const auto kept = RecordingFile::Parse(Text(), nullptr);
    ASSERT_TRUE(kept);
    // The header line is not counted among the events.
    ASSERT_EQ(kept->events.size(), 1u);
    EXPECT_EQ(kept->events[0].Text("text"), "G#");
    EXPECT_FALSE(kept->ended);
    Recorder::Stop();
    const auto whole = RecordingFile::Parse(Text(), nullptr);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->ended);
    EXPECT_EQ(whole->events.back().e, "end");
}

// Sends the same two secrets through four kinds of event: a JSON request body, a cookie list, a
// JSON answer and a launch record. The whole file is then searched for the raw values, whatever
// field they might end up in.
TEST_F(RecorderTest, SecretsNeverReachTheFile) {
    ASSERT_TRUE(Recorder::Start({path, 0}, nullptr));
    Recorder::Note("rest.request", {{"body", std::string_view(R"({"authToken":"tok-123","gameId":"G"})")}});
    Recorder::Note("ws.connect", {{"cookies", std::string_view("gameId=G; AWSALB=node-42")}});
    Recorder::Note("rest.answer", {{"body", std::string_view(R"({"awsalbcookie":"node-42"})")}});
    Recorder::Note("launch", {{"record", std::string_view(R"({"auth_token":"tok-123"})")}});
    Recorder::Stop();
    const std::string text = Text();
    EXPECT_EQ(text.find("tok-123"), std::string::npos) << text;
    EXPECT_EQ(text.find("node-42"), std::string::npos) << text;
    // Shows that the cookie's name survives with a masked value; without this the test would also
    // pass if the events were simply dropped.
    EXPECT_NE(text.find("AWSALB=***"), std::string::npos) << text;
}

TEST_F(RecorderTest, NothingIsWrittenWhenNoRecordingRuns) {
    Recorder::Note("app", {{"state", std::string_view("x")}});
    EXPECT_FALSE(Recorder::Active());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(RecorderTest, AFileThatCannotBeWrittenIsRefused) {
    std::string error;
    EXPECT_FALSE(Recorder::Start({"/nonexistent-dir/r.jsonl", 0}, &error));
    EXPECT_EQ(error, "cannot write the recording /nonexistent-dir/r.jsonl");
    EXPECT_FALSE(Recorder::Active());
}

TEST_F(RecorderTest, ARingKeepsTheHeaderAndTheNewestEvents) {
    // The second option is the ring size; the other tests pass 0 and keep all their events.
    ASSERT_TRUE(Recorder::Start({path, 10}, nullptr));
    for (int i = 1; i <= 95; ++i) {
        Recorder::Note("app", {{"i", std::int64_t{i}}});
    }
    const auto file = RecordingFile::Parse(Text(), nullptr);
    ASSERT_TRUE(file);
    // The file may grow past the ring size but must stay below twice that: after 95 events it
    // holds 10 to 19, the last still numbered 95.
    EXPECT_GE(file->events.size(), 10u);
    EXPECT_LT(file->events.size(), 20u);
    EXPECT_EQ(file->events.back().n, 95);
    // Nothing has stopped this recording, so it has no end line either; the ring is the reason
    // that must be given.
    EXPECT_NE(file->ReplayRefusal().find("a ring"), std::string::npos);
}

TEST_F(RecorderTest, ThreadsWriteWholeLinesInNumberOrder) {
    ASSERT_TRUE(Recorder::Start({path, 0}, nullptr));
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                Recorder::Note("ws.out", {{"text", std::string_view("frame#{\"x\":1}")}, {"thread", std::int64_t{t}}});
            }
        });
    }
    for (auto& thread : threads) {
        // All threads are joined before Stop, so no event can arrive after the end line.
        thread.join();
    }
    Recorder::Stop();
    std::string error;
    const auto file = RecordingFile::Parse(Text(), &error);
    ASSERT_TRUE(file) << error;  // numbers strictly rising, every line whole
    // 4 threads with 200 events each, plus the end event, make 801.
    EXPECT_EQ(file->events.size(), static_cast<std::size_t>(kThreads * kEach + 1));
}

}  // namespace
