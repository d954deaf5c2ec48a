// A match the launcher plays against the development server, recorded as it goes, then
// replayed by the launcher alone: no divergence, and the cookie the launch was given
// never reaches the file.
#include "e2e/support/MatchRig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using Korvell::E2E::ChildProcess;
using Korvell::E2E::MatchRig;

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RecordReplayE2E, ARecordedDevserverMatchReplaysWithoutTheServer) {
    // The bot opponent and the fixed seed come from the server, and the short time scale lets the
    // match end within the 75 seconds allowed below.
    MatchRig rig("record-replay");
    ASSERT_TRUE(rig.StartServer({"--bots", "1", "--seed", "5", "--time-scale", "0.05", "--turn-time", "160",
                                 "--game-time", "120", "--move-ack-wait", "40", "--reconnect-wait", "400"}));
    const auto recording = rig.dir() / "match.jsonl";
    ASSERT_TRUE(rig.StartClient({"--bot", "--name", "Asha", "--env", "dev", "--cookie", "devnode-secret-1",
                                 "--record", recording.string(), "--exit-on-final"}));
    ASSERT_EQ(rig.WaitClient(75), 0) << rig.Describe();
    ASSERT_TRUE(rig.Result()) << rig.Describe();
    // The server is stopped before the replay starts, so a replay that needed it would fail. Wait
    // also reaps it, which leaves the rig's destructor nothing to stop.
    rig.server().Terminate();
    rig.server().Wait(10);

    const std::string text = Slurp(recording);
    EXPECT_EQ(text.find("devnode-secret-1"), std::string::npos);
    // An empty file would pass the cookie check too; finding the end record shows there was a
    // recording to search.
    EXPECT_NE(text.find(R"("e":"end")"), std::string::npos);

    // Declared after the rig, so it is destroyed first: a replay still running is killed before
    // its folder is removed.
    ChildProcess replay;
    ASSERT_TRUE(replay.Start({KORVELL_LAUNCHER_BIN, "--headless", "--replay", recording.string(), "--data-dir",
                              (rig.dir() / "replay-data").string()},
                             rig.dir() / "replay.out", rig.dir() / "replay.err"));
    EXPECT_EQ(replay.Wait(60), 0) << Slurp(rig.dir() / "replay.out");
    EXPECT_NE(Slurp(rig.dir() / "replay.out").find("replay: no divergence"), std::string::npos)
        << Slurp(rig.dir() / "replay.out");
}

}  // namespace
