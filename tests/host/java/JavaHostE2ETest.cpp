// The module embedded in a real JVM through the JNI bridge: the Java test host
// (korvell.host.TestHost) runs the practice, a real Ludo match against the development
// server, and the bridge's long run; each run checks the records it received itself,
// and these tests check its host log, its output and the frames the server got.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/MatchRig.h"

namespace Korvell::E2E {
namespace {

constexpr const char* kPlayer = "alice";

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the Java host in the rig's folder as the rig's client.
bool StartJavaHost(MatchRig& rig, const std::string& mode, const char* library, std::vector<std::string> jvm = {},
                   std::vector<std::string> extra = {}) {
    std::vector<std::string> argv{KORVELL_JAVA_BIN, "-Dkorvell.library=" + std::string(library)};
    argv.insert(argv.end(), jvm.begin(), jvm.end());
    const std::vector<std::string> rest{"-cp",
                                        KORVELL_JAVA_CLASS_PATH,
                                        "korvell.host.TestHost",
                                        "--mode",
                                        mode,
                                        "--log",
                                        (rig.dir() / "host.log").string(),
                                        "--data",
                                        (rig.dir() / "data").string(),
                                        "--package",
                                        KORVELL_LUDO_PACKAGE};
    argv.insert(argv.end(), rest.begin(), rest.end());
    argv.insert(argv.end(), extra.begin(), extra.end());
    return rig.client().Start(argv, rig.dir() / "client.out", rig.dir() / "client.err");
}

std::string Output(const MatchRig& rig) {
    return Slurp(rig.dir() / "client.out");
}

TEST(JavaHostE2E, APracticeRunDeliversExactlyThePracticeCompletionRecord) {
    MatchRig rig("java-practice");
    ASSERT_TRUE(StartJavaHost(rig, "practice", KORVELL_JNI_LIBRARY));
    EXPECT_EQ(rig.WaitClient(120), 0) << Output(rig) << rig.Describe();
    EXPECT_NE(Output(rig).find("java host: all checks hold"), std::string::npos) << Output(rig);

    const auto records = rig.HostRecords();
    ASSERT_EQ(records.size(), 1u) << rig.Describe();
    EXPECT_EQ(records[0].at("type").as_string(), "practiceCompleted");
    const auto& data = records[0].at("data").as_object();
    EXPECT_EQ(data.at("appId").as_string(), "42");
    EXPECT_EQ(data.at("poolId").as_string(), "pool-java");
    EXPECT_TRUE(data.at("isPracticeCompleted").as_bool());
}

TEST(JavaHostE2E, ARealMatchGoesToTheBackgroundLosesTheNetworkAndEndsWithTheResult) {
    MatchRig rig("java-match");
    // Server clocks at 1/20: the match clock (400 protocol seconds, 20 s) outlasts the
    // trip to the background and the network loss; a lost seat waits 20 s for its return.
    ASSERT_TRUE(rig.StartServer({"--bots", "1", "--seed", "11", "--time-scale", "0.05", "--turn-time", "160",
                                 "--game-time", "400", "--move-ack-wait", "40", "--reconnect-wait", "400"}));
    const std::string config = rig.WriteConfig(rig.port()).string();
    ASSERT_TRUE(StartJavaHost(rig, "match", KORVELL_JNI_LIBRARY, {},
                              {"--config", config, "--port", std::to_string(rig.port())}));
    EXPECT_EQ(rig.WaitClient(180), 0) << Output(rig) << rig.Describe();
    EXPECT_NE(Output(rig).find("java host: all checks hold"), std::string::npos) << Output(rig);

    // Every record the host received, in order: the events, then the result record.
    EXPECT_EQ(rig.HostEvents(),
              (std::vector<std::string>{"CHECK_GAME_API", "CHECK_GAME_API_SUCCESS", "WS_CONNECTION_ATTEMPT",
                                        "GAME_STARTED", "RECONNECTION_API", "RECONNECTION_API_SUCCESS",
                                        "GAME_RESULT"}))
        << rig.Describe();
    const auto records = rig.HostRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().at("type").as_string(), "result");
    EXPECT_EQ(records.size(), 8u);
    const auto result = rig.Result();
    ASSERT_TRUE(result) << rig.Describe();
    const auto& users = result->at("users").as_array();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_TRUE(std::any_of(users.begin(), users.end(),
                            [](const auto& u) { return u.as_object().at("name").as_string() == kPlayer; }));

    // What the server got: one connect, one return from the background, one reconnection.
    EXPECT_EQ(rig.FramesStarting("in", "con#").size(), 1u);
    EXPECT_EQ(rig.FramesStarting("in", "refresh#").size(), 1u);
    EXPECT_EQ(rig.FramesStarting("in", "rcon#").size(), 1u);
    EXPECT_FALSE(rig.FramesStarting("in", "rollDice#").empty());

    // The host method's exception was logged and cleared; the token never reached the log.
    const std::string log = rig.ClientLog();
    EXPECT_NE(log.find("callParentAppNativeMethod threw java.lang.IllegalStateException: host fault on purpose"),
              std::string::npos)
        << log.substr(0, 4000);
    EXPECT_EQ(log.find("java-host-secret-token"), std::string::npos);
}

TEST(JavaHostE2E, TenThousandFramesWithRecordsKeepLocalReferencesAndMemoryFlat) {
    MatchRig rig("java-soak");
    // -Xcheck:jni warns when a native frame holds more local references than it may; a
    // fixed, pre-touched heap keeps the resident size from moving with the heap's growth.
    ASSERT_TRUE(StartJavaHost(rig, "soak", KORVELL_JNI_SOAK_LIBRARY,
                              {"-Xcheck:jni", "-Xms64m", "-Xmx64m", "-XX:+AlwaysPreTouch", "-XX:+UseSerialGC"}));
    EXPECT_EQ(rig.WaitClient(120), 0) << Output(rig) << rig.Describe();
    EXPECT_NE(Output(rig).find("java host: all checks hold"), std::string::npos) << Output(rig);
    const std::string jvm = Output(rig) + rig.ClientLog();
    EXPECT_EQ(jvm.find("JNI local refs"), std::string::npos) << jvm.substr(0, 4000);
    EXPECT_EQ(jvm.find("WARNING in native method"), std::string::npos) << jvm.substr(0, 4000);
    EXPECT_EQ(jvm.find("FATAL ERROR in native method"), std::string::npos) << jvm.substr(0, 4000);
}

}  // namespace
}  // namespace Korvell::E2E
