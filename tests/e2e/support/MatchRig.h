#pragma once

#include <boost/json/value.hpp>

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::E2E {

// A child process with its standard output and error in files. The destructor kills
// (SIGKILL) and reaps a process still running, so a failing test leaves nothing behind.
class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool Start(const std::vector<std::string>& argv, const std::filesystem::path& out,
               const std::filesystem::path& err);
    // The exit status (or 128 + signal); nothing when it is still running after
    // `seconds`, in which case it is killed.
    std::optional<int> Wait(double seconds);
    void Terminate();  // SIGTERM
    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

// One frame of the devserver's frame log: "in" (from a client) or "out".
struct Frame {
    std::string dir;
    int peer = 0;
    std::string text;
};

// A devserver and one launcher client (or two: the second device's host log, data
// folder and logs carry "2" in their names) in a scratch folder, with their logs read
// back. `device` picks the client: 1 (the first) or 2.
class MatchRig {
  public:
    explicit MatchRig(const std::string& name);
    ~MatchRig();

    // Starts korvell-devserver with `args` plus port 0 and the frame log; false when it
    // did not say where it listens.
    bool StartServer(const std::vector<std::string>& args);
    int port() const { return port_; }
    // POSTs an admin hook; the HTTP status (0 when unreachable).
    int Admin(const std::string& pathAndQuery) const;

    // Writes the launcher's scene content with every loopback address turned to `port`.
    std::filesystem::path WriteConfig(int port) const;
    // Starts korvell-launcher headless with the host log, the config for the running
    // server (or `config`), a private data folder and `args`.
    bool StartClient(const std::vector<std::string>& args, std::optional<std::filesystem::path> config = {});
    // Waits for the client to end on its own; its exit status, or nothing after `seconds`.
    std::optional<int> WaitClient(double seconds) { return client_.Wait(seconds); }
    ChildProcess& client() { return client_; }
    // The second device: as StartClient, with its own host log, data folder and logs.
    bool StartSecondClient(const std::vector<std::string>& args);
    std::optional<int> WaitSecondClient(double seconds) { return second_.Wait(seconds); }
    ChildProcess& server() { return server_; }

    // Host records (undelivered ones unwrapped), in order.
    std::vector<boost::json::object> HostRecords(int device = 1) const;
    // The event names of the status events, and the close request's reason ("" if none).
    std::vector<std::string> HostEvents(int device = 1) const;
    std::string CloseReason(int device = 1) const;
    std::optional<boost::json::object> Result(int device = 1) const;
    // The "message" of the first status event of that name.
    std::string EventMessage(const std::string& eventName) const;

    std::vector<Frame> Frames() const;
    // The server's own lines of the frame log ("room ...: result ..."), in order.
    std::vector<std::string> ServerEvents() const;
    // Frames of a direction whose text starts with `prefix`.
    std::vector<Frame> FramesStarting(const std::string& dir, const std::string& prefix) const;
    // Polls the frame log until `predicate` holds (true) or `seconds` pass (false).
    bool WaitForFrame(const std::string& dir, const std::string& prefix, double seconds,
                      std::size_t count = 1) const;
    bool WaitForHostEvent(const std::string& eventName, double seconds) const;

    std::string ClientLog(int device = 1) const;  // the client's standard error
    std::string Describe() const;   // logs for a failure message
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
    ChildProcess server_;
    ChildProcess client_;
    ChildProcess second_;
    int port_ = 0;

    bool StartClientIn(ChildProcess& child, const std::string& suffix, const std::vector<std::string>& args,
                       std::optional<std::filesystem::path> config);
};

// A loopback port with nothing listening (bound once, then released).
int DeadPort();

}  // namespace Korvell::E2E
