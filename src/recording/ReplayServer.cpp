/*
 * Replays the server side of a recording over loopback HTTP and WebSocket while checking what the
 * client sends against the script. Sessions and host records go through Observe, which counts the
 * event in its stream and compares it with the recorded one at the same position; RunDue then uses
 * those counts to release scripted actions in order. Sockets and session lists belong to the io
 * thread, while counts, script position, host inbox and first divergence sit behind one mutex.
 * Start must queue its work before the thread runs, and Finish joins that thread before it forms
 * the verdict.
 */
#include "recording/ReplayServer.h"

#include "recording/JsonDifference.h"
#include "recording/SecretMask.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace Korvell::Recording {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Stream = ReplayScript::Stream;
using SteadyClock = std::chrono::steady_clock;

std::size_t Index(Stream s) { return static_cast<std::size_t>(s); }

// Searching resumes after the inserted text, so a replacement that contains `from` is not matched
// again and the loop ends. An empty `from` would match everywhere, hence the early return.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty() || from == to) {
        return;
    }
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Gives the part before the first '#', so "move#{...}" gives "move". Without a '#', find returns
// npos and min falls back to the whole text.
std::string FrameName(std::string_view text) {
    return std::string(text.substr(0, std::min(text.find('#'), text.size())));
}

}  // namespace

// Declared ahead of Impl because it holds vectors of shared pointers to both classes, whose bodies
// in turn need the complete Impl.
class WsSession;
class HttpSession;

struct ReplayServer::Impl {
    Impl(ReplayScript s, Options o) : script(std::move(s)), options(o) {}

    ReplayScript script;
    Options options;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer pump{io};
    std::thread thread;
    // Written in Start before the server thread exists and not changed afterwards, so it is read
    // without the lock.
    std::string authority;
    SteadyClock::time_point start = SteadyClock::now();

    // Server thread only.
    std::vector<std::shared_ptr<WsSession>> connections;
    // One entry per request in arrival order across connections; Action::request indexes it. A
    // session serving several requests on a kept-alive connection appears once for each, so
    // entries must not be removed or reordered.
    std::vector<std::shared_ptr<HttpSession>> requests;

    // Shared with the main thread.
    mutable std::mutex mutex;
    // Events produced so far per stream. Each count is also the position of the next expected
    // event, and it is what an action's `after` is tested against.
    ReplayScript::Counts seen{};
    std::size_t next = 0;  // the next action
    std::optional<double> readyAt;  // the replay's clock when the next action's conditions were met
    std::deque<ReplayScript::Action> hostInbox;
    // Steady-clock time of the last movement; the stall checks measure from here, whatever clock
    // the replay itself uses.
    SteadyClock::time_point progress = SteadyClock::now();
    struct Divergence {
        double at = 0;  // the recorded event number it sorts by
        std::string text;
    };
    std::optional<Divergence> first;
    bool finished = false;

    std::string FromStandIn(std::string text) const {
        if (!script.authorities.empty()) {
            ReplaceAll(text, authority, script.authorities.front());
        }
        return text;
    }
    std::string ToStandIn(std::string text) const {
        for (const auto& recorded : script.authorities) {
            ReplaceAll(text, recorded, authority);
        }
        return text;
    }
    // Seconds on the replay's clock. RunDue calls this with the mutex held, so a supplied clock
    // must not call a ReplayServer method that takes the same lock.
    double Now() const {
        if (options.clock) {
            return options.clock();
        }
        return std::chrono::duration<double>(SteadyClock::now() - start).count();
    }
        // The limit is inclusive: with `until` 50, event 50 counts and 51 does not. Zero or less
        // means no limit.
        bool Counts(std::int64_t n) const { return options.until <= 0 || n <= options.until; }

    // Under the lock: one event of a stream seen; compared with the recording.
    void SeeLocked(Stream stream, const std::string& text, const std::string& path) {
        const auto& expected = script.expected[Index(stream)];
        // The count advances even when the event differs or is surplus, so later events are still
        // compared at their own position and actions waiting on the count can proceed.
        const std::size_t index = seen[Index(stream)]++;
        progress = SteadyClock::now();
        const std::string what = std::string(ReplayScript::StreamName(stream)) + " " + std::to_string(index + 1);
        auto note = [&](double at, std::string message) {
            // Streams advance independently, so a divergence noticed later can belong to an
            // earlier recorded event and then replaces the one held. On a tie the first one
            // noticed stays.
            if (!first || at < first->at) {
                first = Divergence{at, std::move(message)};
            }
        };
        if (index >= expected.size()) {
            const std::int64_t after = expected.empty() ? 0 : expected.back().n;
            // A surplus event has no recorded number, so it sorts half a step after the stream's
            // last one: after event 40 it gets 40.5, ahead of a divergence at 41. With a limit
            // set, surplus events are not reported, since the client may simply run on past it.
            if (options.until <= 0) {
                note(static_cast<double>(after) + 0.5,
                     "after event " + std::to_string(after) + " (" + what + ", " + Shown(stream, text, path) +
                         "): the recording has no such event");
            }
            return;
        }
        const auto& want = expected[index];
        const std::string where =
            "at event " + std::to_string(want.n) + " (" + what + ", " + Shown(stream, want.text, want.path) + "): ";
        if (stream == Stream::Connect) {
            if (text != want.text) {
                note(static_cast<double>(want.n), where + "connected to " + text + ", recorded " + want.text);
            }
            return;
        }
        if (stream == Stream::Request && path != want.path) {
            note(static_cast<double>(want.n), where + "posted to " + path + ", recorded " + want.path);
            return;
        }
        if (auto difference = FirstDifference(want.text, text)) {
            note(static_cast<double>(want.n), where + *difference);
        }
    }
    static std::string Shown(Stream stream, const std::string& text, const std::string& path) {
        switch (stream) {
            case Stream::Outbound:
                return "\"" + FrameName(text) + "\"";
            case Stream::Request:
                return path;
            case Stream::Connect:
                return text;
            default:
                return "record";
        }
    }

    // Needs the lock. Looks for anything within `until` still outstanding: an action not yet run,
    // a host input not yet collected, or an expected event not yet seen.
    bool DoneLocked() const {
        if (finished) {
            return true;
        }
        for (std::size_t a = next; a < script.actions.size(); ++a) {
            if (Counts(script.actions[a].n)) {
                return false;
            }
        }
        // An input already moved out of the script still has to be taken by the host, so the
        // replay is not over while one waits here.
        if (!hostInbox.empty()) {
            return false;
        }
        for (std::size_t s = 0; s < ReplayScript::kStreams; ++s) {
            const auto& expected = script.expected[s];
            for (std::size_t i = seen[s]; i < expected.size(); ++i) {
                if (Counts(expected[i].n)) {
                    return false;
                }
            }
        }
        return true;
    }

    void Observe(Stream stream, const std::string& text, const std::string& path = {}) {
        std::lock_guard lock(mutex);
        SeeLocked(stream, text, path);
    }

    void Accept();
    void Pump();
    void RunDue();
};

// One WebSocket connection: frames out one write at a time, frames in to the script.
class WsSession : public std::enable_shared_from_this<WsSession> {
  public:
    WsSession(ReplayServer::Impl& server, tcp::socket socket) : server_(server), ws_(std::move(socket)) {}

    void Accept(const http::request<http::string_body>& request, const std::string& cookies) {
        // Turns the cookie list into separate Set-Cookie headers: "a=1; b=2" gives "a=1; Path=/"
        // and "b=2; Path=/". Pieces that are blank or hold only spaces are skipped. The decorator
        // must be set before async_accept, which builds the response.
        ws_.set_option(websocket::stream_base::decorator([cookies](websocket::response_type& response) {
            std::size_t start = 0;
            while (start < cookies.size()) {
                auto end = cookies.find(';', start);
                if (end == std::string::npos) {
                    end = cookies.size();
                }
                std::string one = cookies.substr(start, end - start);
                one.erase(0, one.find_first_not_of(' '));
                if (!one.empty()) {
                    response.insert(http::field::set_cookie, one + "; Path=/");
                }
                start = end + 1;
            }
        }));
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (!ec) {
                // Frames sent during the handshake wait in the outbox; this flag lets them go, and
                // the Flush below starts the first one.
                self->open_ = true;
                self->Read();
                self->Flush();
            }
        });
    }
    void Send(std::string text) {
        if (closed_) {
            return;
        }
        outbox_.push_back(std::move(text));
        Flush();
    }
    // Closes the TCP socket without a WebSocket close handshake, so the client sees a broken
    // connection. The session stays in the server's list, which keeps later connection indexes
    // valid.
    void Drop() {
        closed_ = true;
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

  private:
    void Read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                self->closed_ = true;
                return;
            }
            std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            // One trailing newline is removed before the frame is matched against heartbeats or
            // the recording.
            if (!text.empty() && text.back() == '\n') {
                text.pop_back();
            }
            self->OnFrame(text);
            self->Read();
        });
    }
    // Heartbeats are matched by exact text before masking and return early, so they advance
    // neither the outbound count nor the progress time. Other frames are counted first and then
    // RunDue is called, since the frame may be what the next action waited for.
    void OnFrame(const std::string& text) {
        const auto& script = server_.script;
        if (std::find(script.heartbeats.begin(), script.heartbeats.end(), text) != script.heartbeats.end()) {
            if (!script.heartbeatAnswer.empty()) {
                Send(script.heartbeatAnswer);
            }
            return;
        }
        server_.Observe(Stream::Outbound, server_.FromStandIn(SecretMask::Text(text)));
        server_.RunDue();
    }
    // Beast permits one write at a time on a stream, so `writing_` holds later frames back until
    // the handler calls Flush again. The front string stays in the deque until then because the
    // write reads from its memory; push_back on a deque does not move it.
    void Flush() {
        if (!open_ || writing_ || outbox_.empty() || closed_) {
            return;
        }
        writing_ = true;
        ws_.text(true);
        ws_.async_write(asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->writing_ = false;
            self->outbox_.pop_front();
            if (ec) {
                self->closed_ = true;
                return;
            }
            self->Flush();
        });
    }

    ReplayServer::Impl& server_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    bool open_ = false;
    bool writing_ = false;
    bool closed_ = false;
};

// One HTTP connection: each request waits for its recorded answer; an upgrade becomes a
// WsSession.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(ReplayServer::Impl& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}

    // Starts from an empty request so nothing carries over from the last one. The next read begins
    // after the answer is written, which keeps `request_` intact for the version and keep-alive
    // values Answer needs.
    void Read() {
        request_ = {};
        http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec) {
                self->OnRequest();
            }
        });
    }
    void Answer(int status, const std::string& body) {
        if (status == 0) {
            beast::error_code ec;
            stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
            stream_.socket().close(ec);
            return;
        }
        // Held by shared pointer and captured in the handler because async_write refers to the
        // message until it completes.
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(status), request_.version());
        response->set(http::field::content_type, "application/json");
        response->keep_alive(request_.keep_alive());
        response->body() = body;
        response->prepare_payload();
        http::async_write(stream_, *response,
                          [self = shared_from_this(), response](beast::error_code ec, std::size_t) {
                              if (!ec && response->keep_alive()) {
                                  self->Read();
                              }
                          });
    }

  private:
    void OnRequest() {
        const std::string target(request_.target());
        if (websocket::is_upgrade(request_)) {
            const std::size_t index = server_.connections.size();
            const auto& cookies = server_.script.connectCookies;
            // The socket moves to the new session, so this one reads no further. The new session's
            // index is its place in the order of upgrade requests, which also picks its cookies.
            auto ws = std::make_shared<WsSession>(server_, stream_.release_socket());
            // Added before the event is observed, because RunDue may at once run an inbound frame
            // or a drop that addresses this index.
            server_.connections.push_back(ws);
            ws->Accept(request_, index < cookies.size() ? server_.ToStandIn(cookies[index]) : std::string());
            server_.Observe(Stream::Connect, target);
            server_.RunDue();
            return;
        }
        // The list keeps the session alive while no read or write is pending and the answer is
        // still to come. It must hold the entry before RunDue, which may answer immediately.
        server_.requests.push_back(shared_from_this());
        server_.Observe(Stream::Request, server_.FromStandIn(SecretMask::Text(request_.body())), target);
        server_.RunDue();
    }

    ReplayServer::Impl& server_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
};

// Each accepted socket starts its own HttpSession and the next accept is queued; an accept error
// ends the chain.
void ReplayServer::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            return;
        }
        // Turns off Nagle's delay so small frames go out promptly. The error code is not examined,
        // so a failure here does not refuse the connection.
        socket.set_option(tcp::no_delay(true), ec);
        std::make_shared<HttpSession>(*this, std::move(socket))->Read();
        Accept();
    });
}

// Client events call RunDue directly, but a gap can elapse, or a stall set in, with no event at
// all. This timer rechecks about every millisecond.
void ReplayServer::Impl::Pump() {
    RunDue();
    pump.expires_after(std::chrono::milliseconds(1));
    pump.async_wait([this](beast::error_code ec) {
        if (!ec) {
            Pump();
        }
    });
}

// Server thread: runs every action that is due, in order.
void ReplayServer::Impl::RunDue() {
    while (true) {
        ReplayScript::Action action;
        {
            std::lock_guard lock(mutex);
            if (finished || next >= script.actions.size()) {
                return;
            }
            const auto& due = script.actions[next];
            if (!Counts(due.n)) {
                return;
            }
            for (std::size_t s = 0; s < ReplayScript::kStreams; ++s) {
                // The action waits until every stream has reached its count. With `after` at 3
                // outbound frames and 2 seen, it stays put, and if nothing has moved for
                // stallSeconds the replay ends.
                if (seen[s] < due.after[s]) {
                    if (SteadyClock::now() - progress > std::chrono::duration<double>(options.stallSeconds)) {
                        finished = true;
                    }
                    return;
                }
            }
            const double now = Now();
            // Fixed at the first pass that finds the counts met and kept across later passes;
            // otherwise each pass would restart the gap.
            if (!readyAt) {
                readyAt = now;
            }
            // With the counts met at 2.0 s and a gap of 250 ms, an unpaced action runs at 2.25 s.
            // Paced, the recorded time decides instead: 3000 ms gives 3.0 s, and a time already
            // past gives 2.0 s.
            const double wait = options.paced ? std::max(due.t / 1000.0, *readyAt) : *readyAt + due.gap / 1000.0;
            if (now < wait) {
                // Waiting out a recorded delay counts as progress, so a gap longer than
                // stallSeconds does not end the replay.
                progress = SteadyClock::now();
                return;
            }
            // The next action must record its own ready time, as its gap runs from when its own
            // counts are met.
            readyAt.reset();
            action = due;
            ++next;
            progress = SteadyClock::now();
            using Kind = ReplayScript::ActionKind;
            if (action.kind == Kind::AppState || action.kind == Kind::Reachability || action.kind == Kind::Pointer) {
                // Queued while the lock is held because the host thread empties this inbox; the
                // remaining kinds touch sockets and are handled below, after the lock is released.
                hostInbox.push_back(action);
                continue;
            }
        }
        switch (action.kind) {
            case ReplayScript::ActionKind::Inbound:
                if (action.connection < connections.size()) {
                    connections[action.connection]->Send(ToStandIn(action.text));
                }
                break;
            case ReplayScript::ActionKind::Drop:
                if (action.connection < connections.size()) {
                    connections[action.connection]->Drop();
                }
                break;
            case ReplayScript::ActionKind::Answer:
                if (action.request < requests.size()) {
                    requests[action.request]->Answer(action.ok ? 200 : action.status, ToStandIn(action.text));
                }
                break;
            default:
                break;
        }
    }
}

ReplayServer::ReplayServer(ReplayScript script, Options options)
    : impl_(std::make_unique<Impl>(std::move(script), options)) {}

ReplayServer::~ReplayServer() {
    Finish();
}

// Port 0 lets the system pick a free port, which is read back for the authority once listening.
// Each step runs only if the one before it succeeded.
bool ReplayServer::Start(std::string* error) {
    beast::error_code ec;
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        impl_->acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        if (error != nullptr) {
            *error = "the replay stand-in cannot listen on 127.0.0.1: " + ec.message();
        }
        return false;
    }
    impl_->authority = "127.0.0.1:" + std::to_string(impl_->acceptor.local_endpoint().port());
    impl_->start = SteadyClock::now();
    impl_->progress = impl_->start;
    // Both calls queue work before the thread starts; an io_context with nothing pending would
    // return from run at once.
    impl_->Accept();
    impl_->Pump();
    impl_->thread = std::thread([this] { impl_->io.run(); });
    return true;
}

std::string ReplayServer::Authority() const {
    return impl_->authority;
}

std::string ReplayServer::ToStandIn(std::string_view text) const {
    return impl_->ToStandIn(std::string(text));
}

// The record is compared on the caller's thread, but RunDue is posted because sessions may be used
// only on the server thread.
void ReplayServer::ObserveHostRecord(std::string_view json) {
    impl_->Observe(Stream::Host, impl_->FromStandIn(SecretMask::Text(json)));
    asio::post(impl_->io, [impl = impl_.get()] { impl->RunDue(); });
}

std::vector<ReplayScript::Action> ReplayServer::TakeHostInputs() {
    std::lock_guard lock(impl_->mutex);
    std::vector<ReplayScript::Action> due(impl_->hostInbox.begin(), impl_->hostInbox.end());
    impl_->hostInbox.clear();
    return due;
}

// Checks for a stall itself rather than relying on RunDue, which tests for one only while an
// action waits on client events. A replay whose actions have all run but whose client falls silent
// ends here.
bool ReplayServer::Done() const {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->finished && SteadyClock::now() - impl_->progress > std::chrono::duration<double>(impl_->options.stallSeconds)) {
        return true;
    }
    return impl_->DoneLocked();
}

ReplayServer::Verdict ReplayServer::Finish() {
    // Once joined, the thread is no longer joinable, so the destructor can call Finish again after
    // an explicit call. It must not run on the server thread, which cannot join itself.
    if (impl_->thread.joinable()) {
        impl_->io.stop();
        impl_->thread.join();
    }
    std::lock_guard lock(impl_->mutex);
    impl_->finished = true;
    // Whatever the client still owed the recording, up to `until`.
    for (std::size_t s = 0; s < ReplayScript::kStreams; ++s) {
        const auto stream = static_cast<Stream>(s);
        const auto& expected = impl_->script.expected[s];
        const std::size_t index = impl_->seen[s];
        // Checking the first unseen event of each stream is enough, as later ones in that stream
        // follow it in the recording. It competes by event number with divergences already noted,
        // so a missing event 20 replaces a mismatch at 35.
        if (index < expected.size() && impl_->Counts(expected[index].n)) {
            const auto& want = expected[index];
            const double at = static_cast<double>(want.n);
            if (!impl_->first || at < impl_->first->at) {
                impl_->first = Impl::Divergence{
                    at, "at event " + std::to_string(want.n) + " (" + ReplayScript::StreamName(stream) + " " +
                            std::to_string(index + 1) + ", " + Impl::Shown(stream, want.text, want.path) +
                            "): the replay never produced it"};
            }
        }
    }
    Verdict verdict;
    if (impl_->first) {
        verdict.diverged = true;
        verdict.text = "replay: first divergence " + impl_->first->text;
    } else {
        const auto& seen = impl_->seen;
        verdict.text = "replay: no divergence (" + std::to_string(seen[Index(Stream::Outbound)]) +
                       " outbound frames, " + std::to_string(seen[Index(Stream::Request)]) + " REST requests, " +
                       std::to_string(seen[Index(Stream::Host)]) + " host records, " +
                       std::to_string(seen[Index(Stream::Connect)]) + " connections)";
    }
    return verdict;
}

}  // namespace Korvell::Recording
