#pragma once

#include "recording/RecordingFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::Recording {

// What a recording asks of a replay, read once: the events the client must produce
// again, in four streams compared position by position (connection attempts, outbound
// frames, REST requests, host records), and the stand-in's own actions (inbound frames,
// dropped connections, REST answers, the host's inputs), each due once the client has
// produced every event that preceded it in the recording. Heartbeats are neither: the
// stand-in answers each one at once with the recorded answer. Pure data; no sockets.
struct ReplayScript {
    enum class Stream { Connect, Outbound, Request, Host, Count };
    static constexpr std::size_t kStreams = static_cast<std::size_t>(Stream::Count);
    using Counts = std::array<std::size_t, kStreams>;

    struct Expected {
        std::int64_t n = 0;  // the recorded event
        std::string text;    // outbound frame, host record, REST body, or the connection's path
        std::string path;    // REST: the request's path and query
    };
    enum class ActionKind { Inbound, Drop, Answer, AppState, Reachability, Pointer };
    struct Action {
        ActionKind kind = ActionKind::Inbound;
        std::int64_t n = 0;
        double t = 0;           // recorded milliseconds
        double gap = 0;         // milliseconds after the scripted event before it
        Counts after{};         // client events each stream must have produced first
        std::size_t connection = 0;  // Inbound, Drop: the index of the connection attempt
        std::size_t request = 0;     // Answer: the index of the REST request answered
        bool ok = true;              // Answer: a body, else a failure
        int status = 200;            // Answer: the HTTP status (0: the connection is cut)
        std::string text;            // Inbound frame, answer body, app state, reachability
        int pointerId = 0;
        std::string phase;
        double x = 0, y = 0;
    };

    std::array<std::vector<Expected>, kStreams> expected;
    std::vector<Action> actions;
    std::vector<std::string> connectCookies;  // per connection attempt: its Set-Cookie list
    std::vector<std::string> heartbeats;      // outbound heartbeat texts
    std::string heartbeatAnswer;              // the recorded answer to one ("" when none)
    std::vector<std::string> authorities;     // host:port of every recorded address
    std::optional<std::string> config;        // the scene content the recording's module read
    std::optional<std::string> launchRecord;  // a host's launch record, or
    std::optional<boost::json::object> launchForm;  // the development form's choices
    std::optional<boost::json::object> bots;

    static ReplayScript From(const RecordingFile& recording);

    // The authority of a URL ("ws://h:1/x" gives "h:1"; "" when none).
    static std::string AuthorityOf(std::string_view url);
    // The path and query of a URL ("/" when none).
    static std::string PathOf(std::string_view url);
    static const char* StreamName(Stream stream);
};

}  // namespace Korvell::Recording
