/*
 * Runs the development server and up to two launcher processes out of one scratch folder, and
 * answers a test's questions from the files they write there. StartServer comes first, because it
 * learns the port that Admin and the default client config use; a client given its own config can
 * join another rig's server instead. The readers keep no state: each call parses the logs again,
 * so the waiting methods can simply repeat a read until it shows what they want. Destruction stops
 * the processes before the folder goes.
 */
#include "e2e/support/MatchRig.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/json/parse.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace Korvell::E2E {
namespace fs = std::filesystem;
namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lines that do not parse to an object are dropped, so a last line still being written is passed
// over and picked up by a later read. A file that does not exist yet gives an empty list.
std::vector<boost::json::object> JsonLines(const fs::path& path) {
    std::vector<boost::json::object> out;
    std::istringstream in(Slurp(path));
    std::string line;
    while (std::getline(in, line)) {
        boost::system::error_code ec;
        auto value = boost::json::parse(line, ec);
        if (!ec && value.is_object()) {
            out.push_back(value.get_object());
        }
    }
    return out;
}

// A missing key and a value that is not a string both come back as an empty string.
std::string Text(const boost::json::object& o, const char* key) {
    const auto* v = o.if_contains(key);
    return v != nullptr && v->is_string() ? std::string(v->get_string()) : std::string();
}

// The condition is tested before the clock, so even a wait of 0 seconds checks it once.
template <class Pred>
bool Poll(double seconds, Pred pred) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer. The others point into
    // argv's strings, which outlive the call.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    // Passing environ hands on variables the test has set by now.
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // Marks that there is no child, so Wait, Terminate and the destructor leave it alone.
        pid_ = -1;
        return false;
    }
    return true;
}

// Gives the exit code, or 128 plus the signal number: a child ended by SIGTERM (15) gives 143. A
// child that outlasts the time is killed and reaped, and gives nullopt, as does a second call,
// because the process id is cleared.
std::optional<int> ChildProcess::Wait(double seconds) {
    if (pid_ <= 0) {
        return std::nullopt;
    }
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs and its id once it has ended, which
    // also reaps it.
    const bool ended = Poll(seconds, [&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; });
    if (!ended) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return std::nullopt;
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Sends the request and keeps the process id, so a Wait must follow to reap the child.
void ChildProcess::Terminate() {
    if (pid_ > 0)
        ::kill(pid_, SIGTERM);
}

MatchRig::MatchRig(const std::string& name) {
    std::random_device random;
    // The process id and a random number keep runs of the same test apart.
    dir_ = fs::temp_directory_path() / ("korvell-e2e-" + name + "-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(random() % 100000));
    fs::create_directories(dir_);
}

MatchRig::~MatchRig() {
    // A wait of 0 seconds kills a client that is still running, so the clients are gone before the
    // server is told to stop.
    client_.Wait(0);
    second_.Wait(0);
    server_.Terminate();
    server_.Wait(5);
    // Setting the variable to any value, even an empty one, keeps the folder for a look at the
    // logs.
    if (!std::getenv("KORVELL_E2E_KEEP")) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

bool MatchRig::StartServer(const std::vector<std::string>& args) {
    // Port 0 lets the system choose a free port; the server's output then tells which one.
    std::vector<std::string> argv{KORVELL_DEVSERVER_BIN, "--port", "0", "--frame-log",
                                  (dir_ / "frames.log").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    if (!server_.Start(argv, dir_ / "server.out", dir_ / "server.err")) {
        return false;
    }
    const std::string marker = "listening on 127.0.0.1:";
    return Poll(10, [&] {
        const std::string out = Slurp(dir_ / "server.out");
        const auto at = out.find(marker);
        // Waits for the end of the line as well, or a half-written 41234 could be read as 412.
        if (at == std::string::npos || out.find('\n', at) == std::string::npos)
            return false;
        port_ = std::atoi(out.c_str() + at + marker.size());
        return port_ > 0;
    });
}

// Returns the HTTP status, or 0 when the connection fails or the answer holds no space to find a
// status after.
int MatchRig::Admin(const std::string& pathAndQuery) const {
    try {
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket socket(io);
        socket.connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)});
        const std::string request =
            "POST " + pathAndQuery +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        boost::asio::write(socket, boost::asio::buffer(request));
        std::string answer;
        boost::system::error_code ec;
        // The request asks for the connection to be closed, so this reads to the end of the
        // stream. That end arrives as an error code, which is expected and not checked.
        boost::asio::read(socket, boost::asio::dynamic_buffer(answer), ec);
        const auto space = answer.find(' ');
        // In "HTTP/1.1 200 OK" the number after the first space is 200.
        return space == std::string::npos ? 0 : std::atoi(answer.c_str() + space + 1);
    } catch (const std::exception&) {
        return 0;
    }
}

fs::path MatchRig::WriteConfig(int port) const {
    std::string text = Slurp(fs::path(KORVELL_SOURCE_DIR) / "content" / "korvell-config.json");
    const std::string from = "127.0.0.1:8400";
    const std::string to = "127.0.0.1:" + std::to_string(port);
    // The search resumes after the inserted text; otherwise port 8400 would match its own
    // replacement forever.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    const fs::path path = dir_ / ("config-" + std::to_string(port) + ".json");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path) << text;
    return path;
}

bool MatchRig::StartClient(const std::vector<std::string>& args, std::optional<fs::path> config) {
    return StartClientIn(client_, "", args, std::move(config));
}

bool MatchRig::StartSecondClient(const std::vector<std::string>& args) {
    return StartClientIn(second_, "2", args, std::nullopt);
}

// The suffix names this client's files: "2" gives host2.log and client2.err, which the readers
// open for device 2. Without a config, one is written for this rig's own port.
bool MatchRig::StartClientIn(ChildProcess& child, const std::string& suffix, const std::vector<std::string>& args,
                             std::optional<fs::path> config) {
    std::vector<std::string> argv{KORVELL_LAUNCHER_BIN,
                                  "--headless",
                                  "--host-log",
                                  (dir_ / ("host" + suffix + ".log")).string(),
                                  "--exit-on-final",
                                  "--config",
                                  (config ? *config : WriteConfig(port_)).string(),
                                  "--data-dir",
                                  (dir_ / ("data" + suffix)).string(),
                                  "--seconds",
                                  "90"};
    // The caller's arguments come after the defaults, so an option such as --seconds can appear
    // twice.
    argv.insert(argv.end(), args.begin(), args.end());
    return child.Start(argv, dir_ / ("client" + suffix + ".out"), dir_ / ("client" + suffix + ".err"));
}

std::vector<boost::json::object> MatchRig::HostRecords(int device) const {
    std::vector<boost::json::object> out;
    for (auto& line : JsonLines(dir_ / (device == 2 ? "host2.log" : "host.log"))) {
        // Some lines wrap the record in an outer object; both forms are returned as the bare
        // record.
        if (const auto* inner = line.if_contains("record"); inner != nullptr && inner->is_object()) {
            out.push_back(inner->get_object());
        } else {
            out.push_back(std::move(line));
        }
    }
    return out;
}

std::vector<std::string> MatchRig::HostEvents(int device) const {
    std::vector<std::string> out;
    for (const auto& record : HostRecords(device)) {
        const auto* data = record.if_contains("data");
        if (data != nullptr && data->is_object()) {
            const std::string name = Text(data->get_object(), "event_name");
            if (!name.empty())
                out.push_back(name);
        }
    }
    return out;
}

std::string MatchRig::CloseReason(int device) const {
    for (const auto& record : HostRecords(device)) {
        if (Text(record, "type") != "closeClient")
            continue;
        const auto& data = record.at("data").as_object();
        return Text(data.at("event_properties").as_object(), "message");
    }
    return {};
}

// The first result record counts; nullopt means none has been logged.
std::optional<boost::json::object> MatchRig::Result(int device) const {
    for (const auto& record : HostRecords(device)) {
        if (Text(record, "type") == "result")
            return record.at("data").as_object();
    }
    return std::nullopt;
}

// Looks at the first device, and the first event of that name decides, even if it carries no
// message.
std::string MatchRig::EventMessage(const std::string& eventName) const {
    for (const auto& record : HostRecords()) {
        const auto* data = record.if_contains("data");
        if (data == nullptr || !data->is_object() || Text(data->get_object(), "event_name") != eventName)
            continue;
        const auto* props = data->get_object().if_contains("event_properties");
        return props != nullptr && props->is_object() ? Text(props->get_object(), "message") : std::string();
    }
    return {};
}

std::vector<Frame> MatchRig::Frames() const {
    std::vector<Frame> out;
    for (const auto& line : JsonLines(dir_ / "frames.log")) {
        // The log also holds event lines, which ServerEvents reads.
        if (!line.contains("frame"))
            continue;
        Frame f;
        f.dir = Text(line, "dir");
        f.text = Text(line, "frame");
        if (const auto* p = line.if_contains("peer"); p != nullptr && p->is_int64())
            f.peer = static_cast<int>(p->as_int64());
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<std::string> MatchRig::ServerEvents() const {
    std::vector<std::string> out;
    for (const auto& line : JsonLines(dir_ / "frames.log")) {
        if (line.contains("event"))
            out.push_back(Text(line, "event"));
    }
    return out;
}

std::vector<Frame> MatchRig::FramesStarting(const std::string& dir, const std::string& prefix) const {
    std::vector<Frame> out;
    for (auto& f : Frames()) {
        // rfind from position 0 can match at the start of the text and nowhere else.
        if (f.dir == dir && f.text.rfind(prefix, 0) == 0)
            out.push_back(std::move(f));
    }
    return out;
}

// Counts from the start of the log, not from the call: a frame already logged satisfies it at
// once, so waiting for a second one needs a count of 2.
bool MatchRig::WaitForFrame(const std::string& dir, const std::string& prefix, double seconds,
                            std::size_t count) const {
    return Poll(seconds, [&] { return FramesStarting(dir, prefix).size() >= count; });
}

bool MatchRig::WaitForHostEvent(const std::string& eventName, double seconds) const {
    return Poll(seconds, [&] {
        for (const auto& e : HostEvents())
            if (e == eventName)
                return true;
        return false;
    });
}

std::string MatchRig::ClientLog(int device) const {
    return Slurp(dir_ / (device == 2 ? "client2.err" : "client.err"));
}

std::string MatchRig::Describe() const {
    const auto tail = [](std::string log) { return log.size() > 6000 ? "..." + log.substr(log.size() - 6000) : log; };
    std::string text = "host log:\n" + Slurp(dir_ / "host.log") + "\nclient log tail:\n" + tail(ClientLog());
    if (fs::exists(dir_ / "host2.log")) {
        text += "\nsecond host log:\n" + Slurp(dir_ / "host2.log") + "\nsecond client log tail:\n" + tail(ClientLog(2));
    }
    return text;
}

// Binding to port 0 gets a free port from the system, and the acceptor closes on return, leaving
// no listener of its own there.
int DeadPort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

}  // namespace Korvell::E2E
