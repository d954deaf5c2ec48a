/*
 * Turns a recording into a replay script with two sides: what the client is expected to produce
 * (connections, outbound frames, requests, host records) and the actions to play back to it. From
 * goes through the events once, in order, counting the expected items met so far; each action
 * carries a copy of those counts and a time gap, which place it relative to the client's progress.
 * Heartbeats are kept apart from both sides. The URL helpers split an address into its authority
 * and its path.
 */
#include "recording/ReplayScript.h"

#include "recording/RecordingFormat.h"

#include <algorithm>
#include <map>

namespace Korvell::Recording {
namespace {

std::string FrameName(std::string_view text) {
    // Without a '#', find returns npos and min turns that into the full length, so "PING" gives
    // "ping" just as "PING#1" does.
    std::string name(text.substr(0, std::min(text.find('#'), text.size())));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// A missing or non-numeric field reads as 0, so pointer events need no checks of their own.
double NumberField(const RecordedEvent& event, std::string_view key) {
    const auto* v = event.fields.if_contains(key);
    return v != nullptr && v->is_number() ? v->to_number<double>() : 0.0;
}

}  // namespace

const char* ReplayScript::StreamName(Stream stream) {
    switch (stream) {
        case Stream::Connect:
            return "connection";
        case Stream::Outbound:
            return "outbound frame";
        case Stream::Request:
            return "REST request";
        case Stream::Host:
            return "host record";
        case Stream::Count:
            break;
    }
    return "event";
}

// Returns what lies between "://" and the next '/', '?' or '#', port included, or the rest of the
// text when none follows. A text without a scheme gives an empty string, which addAuthority
// ignores.
std::string ReplayScript::AuthorityOf(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) {
        return {};
    }
    const auto start = scheme + 3;
    const auto end = url.find_first_of("/?#", start);
    return std::string(url.substr(start, end == std::string_view::npos ? url.size() - start : end - start));
}

// Returns the path with its query. A query directly after the authority, such as "?x=1", becomes
// "/?x=1", and an address with neither gives "/". A text without a scheme is taken to be a path
// already.
std::string ReplayScript::PathOf(std::string_view url) {
    const auto scheme = url.find("://");
    const auto start = scheme == std::string_view::npos ? 0 : url.find_first_of("/?", scheme + 3);
    if (start == std::string_view::npos) {
        return "/";
    }
    std::string path(url.substr(start));
    if (path.empty() || path.front() != '/') {
        path.insert(path.begin(), '/');
    }
    return path;
}

ReplayScript ReplayScript::From(const RecordingFile& recording) {
    ReplayScript script;
    // Running totals of the expected items, one per stream.
    Counts seen{};
    auto& connects = script.expected[static_cast<std::size_t>(Stream::Connect)];
    auto& outbound = script.expected[static_cast<std::size_t>(Stream::Outbound)];
    auto& requests = script.expected[static_cast<std::size_t>(Stream::Request)];
    auto& hosts = script.expected[static_cast<std::size_t>(Stream::Host)];
    auto addAuthority = [&](std::string_view url) {
        const std::string authority = AuthorityOf(url);
        if (!authority.empty() &&
            std::find(script.authorities.begin(), script.authorities.end(), authority) == script.authorities.end()) {
            script.authorities.push_back(authority);
        }
    };
    // Per channel: the connection attempt it is on and whether that one is still up as
    // far as the stand-in is concerned (a close by the client or a first drop ends it).
    std::map<std::string, std::size_t> connectionOf;
    std::map<std::string, bool> up;
    std::map<std::int64_t, std::size_t> requestIndex;  // the client's request id → index
    std::vector<std::string> heartbeatNames;
    double lastScripted = 0;  // the time of the last event the script keeps

    for (const RecordedEvent& event : recording.events) {
        const std::string& e = event.e;
        const std::string ch = event.Text("ch");
        Action action;
        action.n = event.n;
        action.t = event.t;
        // Measured from the last event the script kept, not from the last line. With a kept event
        // at 1000 ms, a heartbeat at 1400 and a frame at 1500, the frame's gap is 500. The max
        // keeps it from going negative when recorded times step back.
        action.gap = std::max(0.0, event.t - lastScripted);
        // Says how much the client had produced before this event: after one connection and three
        // outbound frames, those two entries hold 1 and 3.
        action.after = seen;
        const std::size_t actionsBefore = script.actions.size();
        const Counts seenBefore = seen;
        if (e == RecordingFormat::kConfig) {
            // A later event of the same name replaces the earlier value; the launch record, form
            // choices and bot options work the same way.
            script.config = event.Text("text");
        } else if (e == RecordingFormat::kLaunch) {
            script.launchRecord = event.Text("record");
        } else if (e == RecordingFormat::kLaunchForm || e == RecordingFormat::kBots) {
            auto& into = e == RecordingFormat::kBots ? script.bots : script.launchForm;
            into = event.fields;
        } else if (e == RecordingFormat::kWsConnect) {
            addAuthority(event.Text("url"));
            // Taken before the push below, so it is the index the new entry will get. A reconnect
            // on the same channel moves its later frames to the new attempt.
            connectionOf[ch] = connects.size();
            up[ch] = true;
            connects.push_back({event.n, PathOf(event.Text("url")), {}});
            if (const std::string hb = event.Text("heartbeat"); !hb.empty() &&
                std::find(script.heartbeats.begin(), script.heartbeats.end(), hb) == script.heartbeats.end()) {
                script.heartbeats.push_back(hb);
                // Names are kept beside the full texts because an answer is recognised by its name
                // alone, whatever its body holds.
                heartbeatNames.push_back(FrameName(hb));
            }
            // Grows in step with the expected connections, so one index serves both lists; the
            // entry stays empty unless a cookies event fills it.
            script.connectCookies.emplace_back();
            ++seen[static_cast<std::size_t>(Stream::Connect)];
        } else if (e == RecordingFormat::kWsCookies) {
            // Without this test, operator[] would create the unknown channel with index 0 and give
            // its cookies to the first connection.
            if (connectionOf.count(ch) != 0) {
                script.connectCookies[connectionOf[ch]] = event.Text("cookies");
            }
        } else if (e == RecordingFormat::kWsOut) {
            const auto* hb = event.fields.if_contains("hb");
            // A flagged heartbeat is learnt but not expected from the client: the continue skips
            // the outbound list and its count, and leaves lastScripted alone.
            if (hb != nullptr && hb->is_bool() && hb->get_bool()) {
                const std::string text = event.Text("text");
                if (std::find(script.heartbeats.begin(), script.heartbeats.end(), text) == script.heartbeats.end()) {
                    script.heartbeats.push_back(text);
                    heartbeatNames.push_back(FrameName(text));
                }
                continue;
            }
            outbound.push_back({event.n, event.Text("text"), {}});
            ++seen[static_cast<std::size_t>(Stream::Outbound)];
        } else if (e == RecordingFormat::kWsIn) {
            const std::string text = event.Text("text");
            if (std::find(heartbeatNames.begin(), heartbeatNames.end(), FrameName(text)) != heartbeatNames.end()) {
                // Only heartbeat names learnt from earlier events match here. The first answer is
                // kept to stand for them all, and none becomes an action.
                if (script.heartbeatAnswer.empty()) {
                    script.heartbeatAnswer = text;
                }
                continue;
            }
            if (connectionOf.count(ch) == 0) {
                continue;
            }
            action.kind = ActionKind::Inbound;
            action.connection = connectionOf[ch];
            action.text = text;
            script.actions.push_back(std::move(action));
        } else if (e == RecordingFormat::kWsClose) {
            // The channel's connection index stays, so a frame recorded after this close still
            // becomes an inbound action.
            up[ch] = false;
        } else if (e == RecordingFormat::kWsClosed) {
            // After a close by the client, the ws.closed that follows is only its consequence and
            // adds no drop. The flag also keeps a second ws.closed from dropping the same
            // connection twice.
            if (connectionOf.count(ch) != 0 && up[ch]) {
                up[ch] = false;
                action.kind = ActionKind::Drop;
                action.connection = connectionOf[ch];
                script.actions.push_back(std::move(action));
            }
        } else if (e == RecordingFormat::kRestRequest) {
            addAuthority(event.Text("url"));
            const auto* id = event.fields.if_contains("id");
            // A request without an integer id is filed under -1, where an answer without one looks
            // too; the latest such request holds that slot.
            requestIndex[id != nullptr && id->is_int64() ? id->get_int64() : -1] = requests.size();
            requests.push_back({event.n, event.Text("body"), PathOf(event.Text("url"))});
            ++seen[static_cast<std::size_t>(Stream::Request)];
        } else if (e == RecordingFormat::kRestAnswer) {
            const auto* id = event.fields.if_contains("id");
            const auto found = requestIndex.find(id != nullptr && id->is_int64() ? id->get_int64() : -1);
            // An answer whose request was not recorded has nothing to attach to and is left out.
            if (found == requestIndex.end()) {
                continue;
            }
            action.kind = ActionKind::Answer;
            action.request = found->second;
            const auto* ok = event.fields.if_contains("ok");
            action.ok = ok != nullptr && ok->is_bool() && ok->get_bool();
            if (action.ok) {
                action.text = event.Text("body");
            } else {
                // "HTTP error 404" was an answer with that status; any other failure a
                // transport error, replayed as a connection cut without an answer.
                const std::string error = event.Text("error");
                constexpr std::string_view kStatus = "HTTP error ";
                // A status of 0 stands for a failure without an HTTP answer; for "HTTP error 404",
                // atoi reads the "404" after the prefix.
                action.status = 0;
                if (error.compare(0, kStatus.size(), kStatus) == 0) {
                    action.status = std::atoi(error.c_str() + kStatus.size());
                }
            }
            script.actions.push_back(std::move(action));
        } else if (e == RecordingFormat::kHost) {
            hosts.push_back({event.n, event.Text("record"), {}});
            ++seen[static_cast<std::size_t>(Stream::Host)];
        } else if (e == RecordingFormat::kAppState || e == RecordingFormat::kReachability) {
            action.kind = e == RecordingFormat::kAppState ? ActionKind::AppState : ActionKind::Reachability;
            action.text = event.Text(e == RecordingFormat::kAppState ? "state" : "value");
            script.actions.push_back(std::move(action));
        } else if (e == RecordingFormat::kPointer) {
            action.kind = ActionKind::Pointer;
            action.pointerId = static_cast<int>(NumberField(event, "id"));
            action.phase = event.Text("phase");
            action.x = NumberField(event, "x");
            action.y = NumberField(event, "y");
            script.actions.push_back(std::move(action));
        }
        // Comparing the counts catches events that add an expected item but no action. Heartbeats,
        // configuration and ignored events change neither, so the next gap still starts from the
        // last kept event.
        if (script.actions.size() != actionsBefore || seen != seenBefore) {
            lastScripted = event.t;
        }
    }
    return script;
}

}  // namespace Korvell::Recording
