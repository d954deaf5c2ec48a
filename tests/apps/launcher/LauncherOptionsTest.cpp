// The development host's command line.
#include "LauncherOptions.h"

#include <gtest/gtest.h>

namespace Korvell::Apps {
namespace {

// The list holds options only, with no program name in front.
std::optional<LauncherOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    return LauncherOptions::Parse(args, error);
}

TEST(LauncherOptionsTest, ReadsTheDevelopmentForm) {
    // The empty cookie value is accepted here, whereas an empty game name is refused in the table
    // further down. Whether a value may be empty is thus decided option by option.
    const auto o = Parse({"--game",
                          "Ludo",
                          "--variant",
                          "classic_regular",
                          "--players",
                          "4",
                          "--name",
                          "Asha",
                          "--room",
                          "R1",
                          "--cookie",
                          "",
                          "--practice",
                          "--headless",
                          "--exit-on-final",
                          "--app-state",
                          "1.5:didEnterBackground",
                          "--app-state",
                          "3:didBecomeActive",
                          "--seconds",
                          "10",
                          "--host-log",
                          "-"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->game, "Ludo");
    EXPECT_EQ(o->variant, "classic_regular");
    EXPECT_EQ(o->players, 4);
    EXPECT_EQ(o->cookie, "");
    EXPECT_TRUE(o->practice && o->headless && o->exitOnFinal);
    // Repeating the option adds an entry instead of replacing the earlier one. The check is fatal
    // because the next lines index into the list.
    ASSERT_EQ(o->appStates.size(), 2u);
    // The text before the colon is the time and the rest is the state, so "1.5:didEnterBackground"
    // gives 1.5 and didEnterBackground.
    EXPECT_EQ(o->appStates[0].atSeconds, 1.5);
    EXPECT_EQ(o->appStates[0].state, "didEnterBackground");
    EXPECT_EQ(o->seconds, 10);
    EXPECT_EQ(o->hostLog, "-");
}

TEST(LauncherOptionsTest, ReadsTheRecordingOptions) {
    const auto record = Parse({"--game", "Ludo", "--record", "s.jsonl", "--record-ring", "500", "--bot"});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->recordFile, "s.jsonl");
    EXPECT_EQ(record->recordRing, 500u);
    // Pacing and the event limit are given together with a replay file, because each is refused
    // without one.
    const auto replay = Parse({"--replay", "s.jsonl", "--paced", "--until", "42", "--headless"});
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->replayFile, "s.jsonl");
    EXPECT_TRUE(replay->paced);
    EXPECT_EQ(replay->until, 42);
    // A replay leaves the record file unset, which is how the two modes are told apart in the
    // result.
    EXPECT_FALSE(replay->recordFile);
}

TEST(LauncherOptionsTest, UnknownOrMalformedOptionsAreRefusedWithTheReason) {
    // Each case pairs arguments with a piece of the expected message. Besides malformed values,
    // the table fixes which options depend on each other, such as a ring size needing a record
    // file, and which exclude each other, such as replay and a game name.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--game"}, "--game needs a value"},
        {{"--game", ""}, "--game needs a non-empty value"},
        {{"--players", "3"}, "--players needs 2 or 4"},
        {{"--players", "two"}, "--players needs 2 or 4"},
        {{"--seconds", "-1"}, "--seconds needs"},
        {{"--app-state", "didEnterBackground"}, "--app-state needs SECONDS:STATE"},
        {{"--app-state", "x:didEnterBackground"}, "--app-state needs SECONDS:STATE"},
        {{"--app-state", "2:"}, "--app-state needs SECONDS:STATE"},
        {{"--launch-record", "r.json", "--game", "Ludo"}, "cannot be combined"},
        {{"--record"}, "--record needs a file name"},
        {{"--replay", ""}, "--replay needs a file name"},
        {{"--replay", "r.jsonl", "--bot"}, "--replay launches as the recording did"},
        {{"--replay", "r.jsonl", "--game", "Ludo"}, "--replay launches as the recording did"},
        {{"--paced"}, "--paced needs --replay FILE"},
        {{"--until", "5"}, "--until needs --replay FILE"},
        {{"--replay", "r.jsonl", "--until", "0"}, "--until needs an event number (>= 1)"},
        {{"--record-ring", "10"}, "--record-ring needs --record FILE"},
        {{"--record", "r.jsonl", "--record-ring", "x"}, "--record-ring needs a number of events (>= 1)"},
    };
    for (const auto& [args, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        // The reason may stand anywhere in the message, so a short piece such as "--seconds needs"
        // is enough and the rest of the wording stays free.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Korvell::Apps
