// The recording reader: what it refuses (and why, naming the line), and that no cut of
// a real recording makes it fail in any other way.
#include "recording/RecordingFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using Korvell::Recording::RecordingFile;

// These three lines fit together: their numbers run 0, 1, 2 and none carries a newline. The tests
// add the newlines themselves, since a missing one at the end is itself a case.
const std::string kHeader = R"({"n":0,"t":0,"e":"header","format":"korvell-recording","version":1,"ring":0})";
const std::string kEvent = R"({"n":1,"t":0.5,"e":"app","state":"didEnterBackground"})";
const std::string kEnd = R"({"n":2,"t":1,"e":"end"})";

// A fixture that cannot be read comes back as an empty string, so callers must check for that
// before relying on it.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(KORVELL_RECORDING_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A text that must not parse, with the complete message expected for it.
struct Refusal {
    const char* name;
    std::string text;
    const char* reason;
};

class RecordingFileRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RecordingFileRefusal, IsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(RecordingFile::Parse(GetParam().text, &error).has_value());
    // Compares the whole message, so a change of wording or of line counting in the reader must be
    // matched in the table below.
    EXPECT_EQ(error, GetParam().reason);
}

// Lines are counted from 1 with the header as the first. The missing newline tells the two kinds
// of damage apart: CutLine ends after 20 characters of its event without one and is truncated,
// while GarbageLine is just as incomplete but ends in a newline and is corrupt. OutOfOrder repeats
// event 1, so equal numbers are refused as well as falling ones. The "\n" stands outside the raw
// strings because escapes are not read inside them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingFileRefusal,
    ::testing::Values(
        Refusal{"Empty", "", "the recording is empty"},
        Refusal{"NotJson", "hello\n", "not a Korvell recording: line 1 is not a recording header"},
        Refusal{"AnotherFormat", R"({"format":"other","version":1})" "\n",
                "not a Korvell recording: line 1 is not a recording header"},
        Refusal{"NoVersion", R"({"format":"korvell-recording"})" "\n",
                "not a Korvell recording: the header has no format version"},
        Refusal{"OtherVersion", R"({"n":0,"t":0,"e":"header","format":"korvell-recording","version":2})" "\n",
                "recording format version 2 is not supported (this build reads version 1)"},
        Refusal{"CutLine", kHeader + "\n" + kEvent.substr(0, 20), "the recording is truncated: line 2 is cut off"},
        Refusal{"GarbageLine", kHeader + "\n" + kEvent + "\n{\"n\":2,\"t\n",
                "the recording is corrupt: line 3 is not a JSON object (not JSON: incomplete JSON)"},
        Refusal{"ArrayLine", kHeader + "\n[1,2]\n", "the recording is corrupt: line 2 is not a JSON object"},
        Refusal{"NoName", kHeader + "\n" + R"({"n":1,"t":0})" "\n",
                "the recording is corrupt: line 2 lacks its event number, time or name"},
        Refusal{"OutOfOrder", kHeader + "\n" + kEvent + "\n" + kEvent + "\n",
                "the recording is corrupt: line 3 is event 1, out of order after event 1"},
        Refusal{"AfterEnd", kHeader + "\n" + kEvent + "\n" + kEnd + "\n" + R"({"n":3,"t":2,"e":"app"})" "\n",
                "the recording is corrupt: line 4 follows its end line"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordingFile, ReadsEventsWithTheirFields) {
    std::string error;
    const auto file = RecordingFile::Parse(kHeader + "\n" + kEvent + "\n" + kEnd + "\n", &error);
    ASSERT_TRUE(file) << error;
    // The end line counts as an event, the header does not.
    ASSERT_EQ(file->events.size(), 2u);
    EXPECT_EQ(file->events[0].n, 1);
    EXPECT_DOUBLE_EQ(file->events[0].t, 0.5);
    EXPECT_EQ(file->events[0].e, "app");
    EXPECT_EQ(file->events[0].Text("state"), "didEnterBackground");
    // The number is moved into its own member and does not stay among the remaining fields.
    EXPECT_FALSE(file->events[0].fields.contains("n"));
    EXPECT_TRUE(file->ended);
    EXPECT_EQ(file->ReplayRefusal(), "");
}

// Parsing and replaying have separate rules: a recording without an end line can still be read for
// its events, and only ReplayRefusal turns it down. The null argument means the caller does not
// want the reason.
TEST(RecordingFile, ARecordingThatStopsReadsButIsNotReplayed) {
    const auto file = RecordingFile::Parse(kHeader + "\n" + kEvent + "\n", nullptr);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->ended);
    EXPECT_EQ(file->ReplayRefusal(), "the recording is cut short: it has no end line (its last event is 1)");
}

// The header used here says ring 0, so what gives the ring away is the first event being 7 instead
// of 1. The end line is present, which rules out the cut-short reason.
TEST(RecordingFile, ARingRecordingIsNotReplayed) {
    const auto file = RecordingFile::Parse(
        kHeader + "\n" + R"({"n":7,"t":3,"e":"app","state":"x"})" "\n" + R"({"n":8,"t":4,"e":"end"})" "\n", nullptr);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->ReplayRefusal(), "the recording keeps only its last events (a ring, from event 7); it cannot be replayed");
}

TEST(RecordingFile, MissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(RecordingFile::Load("no-such-recording.jsonl", &error));
    EXPECT_EQ(error, "cannot read the recording no-such-recording.jsonl");
}

// Every cut of a real recording is either a recording that stops at a line or refused as
// truncated; none reads as a whole recording and none fails otherwise.
TEST(RecordingFile, EveryCutOfAFixtureIsRefusedOrCutShort) {
    const std::string text = Fixture("ludo-disqualified.jsonl");
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(RecordingFile::Parse(text, nullptr)->ended);
    // Samples the cuts at 1, 38, 75 and so on. The full length is left out, since that is the one
    // prefix that must read as whole.
    for (std::size_t cut = 1; cut < text.size(); cut += 37) {
        std::string error;
        const auto file = RecordingFile::Parse(text.substr(0, cut), &error);
        // A cut at the end of a line leaves only whole lines, so it parses, but it has lost the
        // end line and ReplayRefusal must give a reason. A cut inside a line must already fail in
        // Parse.
        if (file) {
            EXPECT_NE(file->ReplayRefusal(), "") << "cut at " << cut;
        } else {
            EXPECT_NE(error.find("the recording is truncated: line "), std::string::npos) << error;
        }
    }
}

}  // namespace
