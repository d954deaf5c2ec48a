// Runs korvell-launcher as a host app would: a launch record file in, the host log out.
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one launcher process left behind. The exit code stays -1 unless the process ended with a
// normal exit.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    double seconds = 0;  // how long the process ran
    // Skips the newlines at the end, then takes the text after the newline before them. For
    // "a\nbc\n" the end is index 3 and the start is index 1, so two characters from index 2 are
    // returned: "bc". Text that is empty or holds only newlines gives an empty string.
    std::string lastErrLine() const {
        const std::size_t end = err.find_last_not_of('\n');
        if (end == std::string::npos) {
            return {};
        }
        const std::size_t start = err.rfind('\n', end);
        return err.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
    // Splits standard output at newlines. A newline at the very end adds no empty line, so empty
    // output gives an empty list.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }
};

// Wraps an argument in single quotes so the shell passes it on unchanged, spaces and empty strings
// included. A single quote inside closes the quoting, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// A file that cannot be opened reads as an empty string, so a comparison with "" holds both for an
// empty log and for one that was never created.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own directory for the launch record, the launcher's data and the captured
// output, and removes it afterwards.
class LauncherRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time apart. Clearing
        // the directory first removes what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("korvell-run-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the launcher through the shell and blocks until it ends. Each launch in a test shares
    // the same data directory and overwrites the same two output files, so the texts are copied
    // into the result before the next launch.
    RunResult Launch(const std::vector<std::string>& args) {
        std::string cmd = Quote(KORVELL_LAUNCHER_BIN) + " --data-dir " + Quote((dir / "data").string());
        for (const auto& a : args) {
            cmd += " " + Quote(a);
        }
        cmd += " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
        const auto started = std::chrono::steady_clock::now();
        const int status = std::system(cmd.c_str());
        RunResult run;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The value from system() is a wait status, not an exit code, and has to be decoded.
        // Anything but a normal exit becomes -1, which matches neither the 0 nor the 2 that the
        // tests expect.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Slurp(dir / "out.txt");
        run.err = Slurp(dir / "err.txt");
        return run;
    }
    // Writes the text as given, broken JSON and NUL bytes included. The temporary stream closes at
    // the end of its statement, so the file is complete before its path is returned. A second call
    // in the same test replaces the first record.
    std::string RecordFile(const std::string& text) {
        const fs::path p = dir / "record.json";
        std::ofstream(p) << text;
        return p.string();
    }
    // Builds a full launch record around the two values that the tests vary. The environment goes
    // inside quotes, but the version is inserted bare and so becomes a JSON number: "1.01" turns
    // into 1.01. Neither value is escaped.
    static std::string Record(const std::string& env, const std::string& version) {
        return R"({"auth_token":"tok-SECRET-1","user_id":"u1","player_name":"Asha","game_id":"R1",)"
               R"("game_type":"speed","game_variant":"regular","game_name":"Ludo","is_real":true,"appID":"1001",)"
               R"("poolID":"p1","channel_name":"play","player_count":2,"isLogsEnabled":true,)"
               R"("parentapp_environment":")" +
               env + R"(","asset_bundle_path":")" + KORVELL_LUDO_PACKAGE + R"(","asset_bundle_version":)" +
               version + "}";
    }

    fs::path dir;
};

// Compared as plain text, so the order of the keys and the absence of spaces count too.
constexpr const char* kMismatch =
    R"({"type":"assetBundleError","data":{"appId":"1001","poolId":"p1","game_name":"Ludo",)"
    R"("message":"Asset bundle version mismatched."}})";

// Version 1.01 stands against the 1 that the matching test below uses. The run is given no
// --seconds, so the error itself has to end it.
TEST_F(LauncherRunTest, AVersionMismatchPrintsExactlyTheContentErrorAndExitsOnItsOwn) {
    const RunResult run = Launch({"--headless", "--launch-record", RecordFile(Record("dev", "1.01")),
                                  "--host-log", "-", "--exit-on-final"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string(kMismatch) + "\n");
    // The record carries an auth token, which must not show up in the diagnostics.
    EXPECT_EQ(run.err.find("tok-SECRET-1"), std::string::npos);
}

// The same mismatch as above with only the environment changed. The event is then wrapped in a
// record marked as not delivered, and the exit code stays 0.
TEST_F(LauncherRunTest, InTovikTheHostLogShowsTheRecordAsNotDelivered) {
    const RunResult run = Launch({"--headless", "--launch-record", RecordFile(Record("tovik", "1.01")),
                                  "--host-log", "-", "--exit-on-final"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string(R"({"record":)") + kMismatch + R"(,"delivered":false})" + "\n");
}

// The game manager's first word to the host is the check-in status event; its properties
// come from the Table the launch built.
boost::json::object FirstStatusEvent(const std::string& line, bool delivered) {
    boost::json::value v = boost::json::parse(line);
    // An event that was only logged sits inside a wrapper. Taking it out first lets both forms go
    // through the same checks below.
    if (!delivered) {
        EXPECT_EQ(v.at("delivered"), false);
        v = v.at("record");
    }
    EXPECT_EQ(v.at("type"), "GameStatusEvent");
    return v.at("data").as_object();
}

TEST_F(LauncherRunTest, AMatchingRecordReachesTheLudoGameManagerWithTheTable) {
    const fs::path log = dir / "host.log";
    // The state change at 3.2 seconds has to fall before the run ends at 3.5, or its log line
    // would never appear. The state is given in capitals and is expected in the log exactly as
    // typed.
    const RunResult run =
        Launch({"--headless", "--launch-record", RecordFile(Record("dev", "1")), "--host-log", log.string(),
                "--seconds", "3.5", "--app-state", "3.2:DIDENTERBACKGROUND"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Keeps only the first event. Without a newline the search gives npos and the whole text is
    // taken.
    const std::string first = Slurp(log).substr(0, Slurp(log).find('\n'));
    // Stops the test here, because parsing an empty line would throw and hide the launcher's own
    // error text.
    ASSERT_FALSE(first.empty()) << run.err;
    const boost::json::object data = FirstStatusEvent(first, true);
    EXPECT_EQ(data.at("event_name"), "CHECK_GAME_API");
    const auto& p = data.at("event_properties");
    EXPECT_EQ(p.at("game_id"), "R1");
    EXPECT_EQ(p.at("player_name"), "Asha");
    EXPECT_EQ(p.at("user_id"), "u1");
    EXPECT_EQ(p.at("pool_id"), "p1");
    EXPECT_EQ(p.at("no_of_players"), 2);
    EXPECT_EQ(p.at("asset_bundle_version"), 1);
    EXPECT_NE(run.err.find("applicationStateDidChange : applicationState : DIDENTERBACKGROUND"),
              std::string::npos);
    EXPECT_EQ(run.err.find("tok-SECRET-1"), std::string::npos);
    EXPECT_EQ(Slurp(log).find("tok-SECRET-1"), std::string::npos);
}

TEST_F(LauncherRunTest, ALaunchRecordThatIsNotJsonIsLoggedAndTheHostHearsNothing) {
    // Without --exit-on-final an unreadable record is no failure: the run goes on until its 1.5
    // seconds are over and exits with 0. The same kind of record with that option ends in exit
    // code 2 in a later test.
    const RunResult run =
        Launch({"--headless", "--launch-record", RecordFile("{\"game_name\": \"Ludo\", oops"), "--host-log",
                "-", "--seconds", "1.5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("the launch record could not be read"), std::string::npos) << run.err;
}

TEST_F(LauncherRunTest, TheDevelopmentFormLaunchesInTovikWithItsRecord) {
    // No launch record is passed, so the options have to supply the table themselves.
    const RunResult run =
        Launch({"--headless", "--game", "Ludo", "--variant", "classic_regular", "--players", "4", "--name",
                "Zed", "--room", "ROOM5", "--seconds", "3.5", "--host-log", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.lines();
    ASSERT_FALSE(lines.empty()) << run.err;
    const boost::json::object data = FirstStatusEvent(lines[0], false);  // tovik: logged only
    EXPECT_EQ(data.at("event_name"), "CHECK_GAME_API");
    const auto& p = data.at("event_properties");
    EXPECT_EQ(p.at("game_id"), "ROOM5");
    EXPECT_EQ(p.at("player_name"), "Zed");
    EXPECT_EQ(p.at("no_of_players"), 4);
    // No option sets the number of winners, the entry fee or the winning amount, so these three
    // come from the launcher's own choice for this form.
    EXPECT_EQ(p.at("no_of_winners"), 2);
    EXPECT_EQ(p.at("entry_fee"), 2);
    EXPECT_EQ(p.at("winning_amount"), 3);
}

TEST_F(LauncherRunTest, AReplacementSceneContentDecidesTheExpectedVersion) {
    // Raises the expected version to 2. The record with version 1, which is accepted under the
    // default content, now has to give the mismatch error.
    const fs::path config = dir / "config.json";
    std::ofstream(config) << R"({"launcher":{"identifier":"T","configs":[{"env":"dev"}],"gameScenes":[]},)"
                             R"("ludo":{"assetBundleVersion":2,"configs":[{"env":"dev"}]}})";
    const RunResult run = Launch({"--headless", "--config", config.string(), "--launch-record",
                                  RecordFile(Record("dev", "1")), "--host-log", "-", "--exit-on-final"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string(kMismatch) + "\n");
}

TEST_F(LauncherRunTest, BadOptionsExitWithTwoAndSayWhy) {
    // The last case passes a single space as the name, which reaches the launcher only because
    // each argument is quoted. It shows that a blank name is refused like a bad option.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--headless", "--bogus"}, "unknown option --bogus"},
        {{"--headless", "--players", "3"}, "--players needs 2 or 4"},
        {{"--headless", "--launch-record", "/nonexistent/record.json"}, "cannot read the launch record"},
        {{"--headless", "--config", "/nonexistent/korvell.json"}, "cannot read the scene content file"},
        {{"--headless", "--name", " ", "--seconds", "1"}, "Enter valid player name."},
    };
    for (const auto& [args, reason] : cases) {
        const RunResult run = Launch(args);
        // Names the failing case by its second argument, since the first is --headless in every
        // row.
        EXPECT_EQ(run.exitCode, 2) << args[1];
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    }
}

// A record the module cannot read ends nothing by itself (it is logged and nothing is
// sent); a host run with --exit-on-final must not sit until --seconds.
TEST_F(LauncherRunTest, AnUnreadableLaunchRecordEndsAnExitOnFinalRunAtOnceWithTwoAndOneLineWhy) {
    // The truncated case keeps 80 characters, which ends right after the comma behind the game id
    // and leaves the object open. The NUL is added as a separate character because a string
    // literal would be cut off there. The last case is a valid record followed by a second value,
    // so the whole file has to be one JSON document.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "launch me"},
        {"empty", ""},
        {"an array", R"([{"game_name":"Ludo"}])"},
        {"truncated", Record("dev", "1").substr(0, 80)},
        {"a NUL", std::string(R"({"game_name":"Ludo",)") + '\0' + R"("game_id":"R1"})"},
        {"a BOM", "\xEF\xBB\xBF" + Record("dev", "1")},
        {"trailing bytes", Record("dev", "1") + " {}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const fs::path log = dir / "host.log";
        // The limit of 60 seconds is far above the 20 allowed below, so a run that merely waits
        // for its time to pass fails the test clearly.
        const RunResult run = Launch({"--headless", "--launch-record", RecordFile(text), "--host-log",
                                      log.string(), "--exit-on-final", "--seconds", "60"});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_LT(run.seconds, 20.0) << "the run sat until --seconds";
        EXPECT_EQ(Slurp(log), "") << "the host heard of an unreadable record";
        // The reason must start the last line of the error output, with nothing after it but
        // newlines.
        EXPECT_EQ(run.lastErrLine().rfind("korvell-launcher: the launch record could not be read: ", 0), 0u)
            << run.err;
        // The failure is reported twice: the module logs it under its own prefix, and the launcher
        // then gives its reason for exiting.
        EXPECT_NE(run.err.find("PrepareDataAndStart : the launch record could not be read"), std::string::npos)
            << "the module did not log it";
    }
}

TEST_F(LauncherRunTest, AGameThisBuildDoesNotLinkIsRefusedWithTwoAndTheLinkedGames) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--game", "snooker", "--seconds", "30"}, "the game \"snooker\", which this build does not link"},
        {{"--game", "Snooker", "--practice", "--seconds", "30"}, "the game \"Snooker\", which this build does not link"},
        {{"--launch-record", "", "--seconds", "30"},
         "the launch record names the game \"Snooker\", which this build does not link"},
    };
    // Copies each case, because the arguments are changed below before they are used.
    for (auto [args, reason] : cases) {
        SCOPED_TRACE(reason);
        // The empty path in the table is a placeholder. The record file can only be written once
        // the test directory exists, so its path is filled in here.
        if (args[0] == "--launch-record") {
            std::string record = Record("dev", "1");
            // The count 18 is the length of "game_name":"Ludo" with its quotes, so exactly that
            // pair is swapped and the rest of the record stays valid.
            record.replace(record.find(R"("game_name":"Ludo")"), 18, R"("game_name":"Snooker")");
            args[1] = RecordFile(record);
        }
        // Has to come after the check above, since it moves the case's own first argument away
        // from index 0.
        args.insert(args.begin(), {"--headless", "--exit-on-final", "--host-log", "-"});
        const RunResult run = Launch(args);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_LT(run.seconds, 20.0);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.lastErrLine().find(reason), std::string::npos) << run.err;
        // The refusal and the list of linked games must share the last error line, so a host that
        // shows only that line still gets both.
        EXPECT_NE(run.lastErrLine().find("(linked: carrom, ludo, pool)"), std::string::npos) << run.err;
    }
}

}  // namespace
