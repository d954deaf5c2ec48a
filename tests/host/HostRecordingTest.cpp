// Recording through the C interface: what the host hands in and what the module sends
// out land in the file as events, the token masked.
#include "host/ModuleFixture.h"
#include "recording/RecordingFile.h"

#include <string>
#include <vector>

namespace {

using HostRecordingTest = Korvell::Host::Testing::ModuleFixture;
using Korvell::Recording::RecordingFile;

// The four calls from the host are recorded in the order they are made, before a frame has run.
// The host event can only come from the frames after them, and the end event closes the file when
// the recording stops.
TEST_F(HostRecordingTest, TheLaunchTheAppStatesAndTheRecordsForTheHostAreRecorded) {
    const std::string path = (dir / "session.jsonl").string();
    char error[128] = {};
    ASSERT_EQ(korvell_start_recording(module, path.c_str(), 0, error, sizeof error), KORVELL_OK) << error;
    std::string record = Record("dev", "2");
    // The 16 characters replaced are exactly "auth_token":"t". A token of one letter would turn up
    // all over the record, so a distinctive one makes the search for a leak below meaningful.
    record.replace(record.find(R"("auth_token":"t")"), 16, R"("auth_token":"tok-9f8e7d")");
    ASSERT_EQ(korvell_call_from_platform(module, record.c_str()), KORVELL_OK);
    ASSERT_EQ(korvell_application_state_did_change(module, "didEnterBackground"), KORVELL_OK);
    ASSERT_EQ(korvell_set_reachability(module, KORVELL_REACHABILITY_NONE), KORVELL_OK);
    ASSERT_EQ(korvell_pointer_event(module, 1, KORVELL_POINTER_DOWN, 10, 20), KORVELL_OK);
    // The record asks for version 2 and the fixture's package is version 1, so the launch fails
    // within these frames and sends the one record for the host. Stopping the recording earlier
    // would lose that event.
    RunSeconds(3.5f);
    ASSERT_EQ(korvell_stop_recording(module), KORVELL_OK);

    std::string why;
    const auto file = RecordingFile::Load(path, &why);
    ASSERT_TRUE(file) << why;
    EXPECT_TRUE(file->ended);
    std::vector<std::string> names;
    for (const auto& event : file->events) {
        names.push_back(event.e);
    }
    // The whole list is compared, so the frames themselves must leave no event.
    EXPECT_EQ(names, (std::vector<std::string>{"launch", "app", "reach", "pointer", "host", "end"}));
    EXPECT_EQ(file->events[0].Text("record").find("tok-9f8e7d"), std::string::npos);
    EXPECT_NE(file->events[0].Text("record").find(R"("auth_token":"***")"), std::string::npos);
    EXPECT_EQ(file->events[1].Text("state"), "didEnterBackground");
    EXPECT_EQ(file->events[2].Text("value"), "none");
    EXPECT_EQ(file->events[3].Text("phase"), "down");
    ASSERT_EQ(received.host.size(), 1u);
    EXPECT_EQ(file->events[4].Text("record"), received.host[0]);
}

TEST_F(HostRecordingTest, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
    char error[128] = {};
    EXPECT_EQ(korvell_start_recording(module, "/nonexistent-dir/session.jsonl", 0, error, sizeof error),
              KORVELL_FAILED);
    EXPECT_STREQ(error, "cannot write the recording /nonexistent-dir/session.jsonl");
    // A missing path or module is a misuse of the call, with a status of its own, apart from a
    // file that cannot be opened.
    EXPECT_EQ(korvell_start_recording(module, nullptr, 0, error, sizeof error), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_start_recording(nullptr, "x.jsonl", 0, error, sizeof error), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_stop_recording(module), KORVELL_OK);  // none running: nothing to do
}

}  // namespace
