// The regression corpus: each recorded Ludo session under fixtures/ replayed by
// korvell-launcher against its loopback stand-in (no development server), with no
// divergence; no fixture holds a secret or a machine path; damaged copies are refused
// with a reason and status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that is missing or cannot be opened gives an empty
// string rather than an error, so a run that wrote nothing shows up as a failed comparison in the
// test that reads it.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes one shell word out of any string by wrapping it in single quotes. A quote inside closes
// the word, adds an escaped quote and opens it again, so it's becomes 'it'\''s' and spaces or
// dollar signs in a path reach the launcher unchanged.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// Directory iteration has no fixed order, so the list is sorted to give the parameterised cases
// the same order on each run. A missing fixture directory throws from the iterator.
std::vector<fs::path> Fixtures() {
    std::vector<fs::path> all;
    for (const auto& entry : fs::directory_iterator(KORVELL_RECORDING_FIXTURES)) {
        if (entry.path().extension() == ".jsonl") {
            all.push_back(entry.path());
        }
    }
    std::sort(all.begin(), all.end());
    return all;
}

// What one launcher run left behind. The status keeps -1 unless the process exited normally, which
// matches neither the 0 nor the 2 the tests expect.
struct Outcome {
    int status = -1;
    std::string out, err;
};

class CorpusReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test has a slash in its name, as in
        // ReplaysWithoutDivergence/ludo_2_players. Left in, it would make a nested directory, and
        // TearDown would remove only the inner one.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test processes running at the same time apart, and the test name
        // keeps tests within one process apart.
        dir = fs::temp_directory_path() / ("korvell-corpus-" + std::to_string(::getpid()) + "-" + name);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the launcher to its end and collects its exit status and both output streams from files
    // in the test's own directory. The extra text goes into the command as it is, so it must start
    // with a space and the caller must quote any path in it.
    Outcome Replay(const fs::path& recording, const std::string& extra = "") {
        const std::string cmd = Quote(KORVELL_LAUNCHER_BIN) + " --headless --replay " + Quote(recording.string()) + extra +
                                " --data-dir " + Quote((dir / "data").string()) + " >" +
                                Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
        const int status = std::system(cmd.c_str());
        Outcome run;
        // The value from system() is a wait status, not an exit code. It has to be unpacked before
        // it can be compared with 0 or 2.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Slurp(dir / "out.txt");
        run.err = Slurp(dir / "err.txt");
        return run;
    }
    // Writes to one fixed name, so a second call overwrites the first copy; replay a copy before
    // making the next. The temporary stream is closed at the end of its statement, so the bytes
    // are on disk before the path is returned.
    fs::path Copy(const std::string& text) {
        const auto path = dir / "damaged.jsonl";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir;
};

// The parameterised suite below runs on whatever files it finds, so a deleted fixture would just
// drop out of it unnoticed. This list of required names turns such a loss into a failure.
TEST_F(CorpusReplay, ThereAreRecordingsOfEachLudoCase) {
    std::vector<std::string> names;
    for (const auto& f : Fixtures()) {
        names.push_back(f.stem().string());
    }
    for (const char* wanted :
         {"ludo-2-players", "ludo-4-players", "ludo-reconnection", "ludo-background", "ludo-disqualified"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    }
}

// Takes WithParamInterface rather than TestWithParam because CorpusReplay already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class CorpusRecording : public CorpusReplay, public ::testing::WithParamInterface<fs::path> {};

TEST_P(CorpusRecording, ReplaysWithoutDivergence) {
    const Outcome run = Replay(GetParam());
    // Only the last 2000 characters of the error output are shown: 5000 characters print from 3000
    // on. The size test comes first because the subtraction is unsigned and would wrap on shorter
    // output.
    EXPECT_EQ(run.status, 0) << run.out << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_NE(run.out.find("replay: no divergence"), std::string::npos) << run.out;
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so ludo-2-players
// becomes ludo_2_players. Two fixtures whose names differ only in dash and underscore would
// collide.
INSTANTIATE_TEST_SUITE_P(Fixtures, CorpusRecording, ::testing::ValuesIn(Fixtures()), [](const auto& param) {
    std::string name = param.param.stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// Up to event N only: the frames the recording has until then, and a picture of that frame.
TEST_F(CorpusReplay, UntilStopsAtTheEventWithAScreenshot) {
    const auto shot = dir / "at30.png";
    const Outcome run = Replay(fs::path(KORVELL_RECORDING_FIXTURES) / "ludo-2-players.jsonl",
                               " --until 30 --screenshot " + Quote(shot.string()));
    EXPECT_EQ(run.status, 0) << run.out;
    // Events 1..30 of that recording hold its first six outbound frames.
    EXPECT_NE(run.out.find("replay: no divergence (6 outbound frames,"), std::string::npos) << run.out;
    // A screenshot that was not written reads as an empty string and fails here too. The hex
    // escape ends at P, which is not a hex digit.
    EXPECT_EQ(Slurp(shot).substr(0, 4), "\x89PNG");
}

// The value after each occurrence of a key that names a secret, in any JSON nesting
// (escaped quotes included): it must be "***" or empty.
void ExpectMaskedAfter(const std::string& text, const std::string& key, const fs::path& fixture) {
    // The search runs on a lower-case copy while values are read from the original. Both have the
    // same length, so an offset found in one holds in the other. Keys must therefore be passed in
    // lower case.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (auto at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
        // Steps over the quote that closes the key, with its backslashes when the JSON sits inside
        // a string. For \"awsAlbCookie\":\"***\" this lands on the colon, and the second skip
        // lands on the first star.
        std::size_t i = at + key.size();
        while (i < text.size() && (text[i] == '"' || text[i] == '\\')) {
            ++i;
        }
        // The key may match the tail of a longer one, so "cookie" also checks "awsAlbCookie". In
        // "cookies" the next character is an s, not a colon, so cookie lists are left to the
        // caller.
        if (i >= text.size() || text[i] != ':') {
            continue;  // a name, not a key (the "awsAlbCookie#" frame)
        }
        ++i;
        while (i < text.size() && (text[i] == '"' || text[i] == '\\' || text[i] == ' ')) {
            ++i;
        }
        // For an empty value the skip above has passed both of its quotes, so the position is on
        // the comma or brace that follows and the character before it is a quote.
        const bool empty = text[i - 1] == '"' && (text[i] == ',' || text[i] == '}');
        EXPECT_TRUE(empty || text.compare(i, 3, "***") == 0)
            << fixture.filename() << ": " << key << " is not masked: " << text.substr(at, 60);
    }
}

TEST_F(CorpusReplay, NoRecordingHoldsASecretOrAMachinePath) {
    for (const auto& fixture : Fixtures()) {
        const std::string text = Slurp(fixture);
        ExpectMaskedAfter(text, "authtoken", fixture);
        ExpectMaskedAfter(text, "auth_token", fixture);
        ExpectMaskedAfter(text, "cookie", fixture);
        // Cookie lists keep the names only.
        for (auto at = text.find("\"cookies\":\""); at != std::string::npos; at = text.find("\"cookies\":\"", at + 1)) {
            // The searched prefix "cookies":" is 11 characters long, so the list starts 11 past
            // the match and runs to the next quote.
            const auto end = text.find('"', at + 11);
            const std::string list = text.substr(at + 11, end - at - 11);
            // Looks at what follows each equals sign, so gameId=***; AWSALB=*** passes, while one
            // bare value among masked ones fails.
            for (auto eq = list.find('='); eq != std::string::npos; eq = list.find('=', eq + 1)) {
                EXPECT_EQ(list.compare(eq + 1, 3, "***"), 0) << fixture.filename() << ": " << list;
            }
        }
        // The development server's cookie and the development launch's token.
        EXPECT_EQ(text.find("devnode"), std::string::npos) << fixture.filename();
        EXPECT_EQ(text.find("tovik-sample-token"), std::string::npos) << fixture.filename();
        // The last entry is C: and two backslashes once compiled, which is how a single backslash
        // appears in JSON text.
        for (const char* path : {"/home/", "/root/", "/tmp/", "/usr/", "/Users/", "C:\\\\"}) {
            EXPECT_EQ(text.find(path), std::string::npos) << fixture.filename() << " names " << path;
        }
    }
}

TEST_F(CorpusReplay, DamagedRecordingsAreRefusedWithAReason) {
    const std::string text = Slurp(fs::path(KORVELL_RECORDING_FIXTURES) / "ludo-disqualified.jsonl");
    ASSERT_FALSE(text.empty());
    std::string otherVersion = text;
    // The pattern is 11 characters long, and only its first occurrence, expected in the header
    // line, is changed.
    otherVersion.replace(otherVersion.find("\"version\":1"), 11, "\"version\":2");
    std::string corrupt = text;
    const auto third = corrupt.find('\n', corrupt.find('\n') + 1) + 1;
    corrupt.replace(third, 10, "#garbage!#");
    struct Case {
        std::string text;
        const char* reason;
    };
    // The half-length cut is expected to fall inside a line; which line depends on the fixture, so
    // the reason stops before its number. The second case starts its backward search before the
    // final newline, so it finds the one ending the line before last and drops just the end line.
    const std::vector<Case> cases = {
        {text.substr(0, text.size() / 2), "the recording is truncated: line "},
        {text.substr(0, text.rfind('\n', text.size() - 2) + 1), "the recording is cut short: it has no end line"},
        {otherVersion, "recording format version 2 is not supported (this build reads version 1)"},
        {corrupt, "the recording is corrupt: line 3 is not a JSON object"},
        {"", "the recording is empty"},
    };
    for (const auto& c : cases) {
        const Outcome run = Replay(Copy(c.text));
        EXPECT_EQ(run.status, 2) << c.reason << "\n" << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // The first newline must also be the last character, so the refusal is exactly one line.
        // Empty output is caught by the reason check before this.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

}  // namespace
