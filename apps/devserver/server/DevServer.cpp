/*
 * Runs an HTTP and WebSocket server for game rooms on one Boost.Asio io_context. Each accepted
 * socket becomes an HttpSession, which answers admin and REST requests in turn or hands its stream
 * to a WsSession. Frames pass from there through the core to the registry chosen by the upgrade
 * path, and rooms answer through the RoomHost calls, which look the peer up by id. The peers,
 * timers and fault switches are shared without locks, so everything but Stop belongs on the thread
 * inside Run. Start has to succeed before Run, since it creates the registries and the REST side.
 */
#include "devserver/server/DevServer.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/json.hpp>
#include <chrono>
#include <csignal>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <type_traits>

#include "devserver/rooms/GameCatalogue.h"
#include "devserver/rooms/RoomHost.h"
#include "devserver/server/FaultHooks.h"
#include "devserver/server/FrameLog.h"
#include "devserver/server/RestService.h"

namespace Korvell::DevServer {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

namespace {

// 1 << 20 is 1,048,576 bytes; a longer request body makes the parser fail with body_limit.
constexpr std::size_t kMaxBodyBytes = 1 << 20;
constexpr std::size_t kMaxFrameBytes = 1 << 20;
// Armed anew for the TLS handshake and for each request read; a reply is written in what is left
// of it. Upgraded and held connections switch it off.
constexpr auto kHttpTimeout = std::chrono::seconds(30);

// A WebSocket peer as the server core sees it.
class PeerLink {
  public:
    virtual ~PeerLink() = default;
    // The delay counts from this call, and an implementation may lengthen it to keep frames in
    // order.
    virtual void Send(std::string frame, std::chrono::milliseconds delay) = 0;
    virtual void Drop() = 0;
};

// The value of one cookie in a Cookie header ("a=1; gameId=G1").
std::string CookieValue(std::string_view header, std::string_view name) {
    // For "a=1; gameId=G1" and the name gameId, the first pass sees "a=1" and cuts four
    // characters; the second trims the space, splits at the first '=' and returns "G1".
    while (!header.empty()) {
        const std::size_t semi = header.find(';');
        std::string_view pair = header.substr(0, semi);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        const std::size_t eq = pair.find('=');
        // The name must match exactly, case included, and the first match wins. Later '=' signs
        // stay part of the value.
        if (eq != std::string_view::npos && pair.substr(0, eq) == name)
            return std::string(pair.substr(eq + 1));
        if (semi == std::string_view::npos)
            break;
        header.remove_prefix(semi + 1);
    }
    // A missing cookie and one with an empty value look the same to the caller.
    return {};
}

// Cookie values we set are ours; anything else is not echoed into a header.
bool IsCookieSafe(std::string_view value) {
    // The cast matters because isalnum is undefined for negative char values. A semicolon, space
    // or line break would change the meaning of the header, so one such character refuses the
    // whole value.
    for (char c : value)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            return false;
    return !value.empty();
}

}  // namespace

// Owns the sockets' shared state and is the host that rooms talk to. Sessions keep plain
// references to it, so it has to outlive their handlers.
class DevServerCore : public RoomHost {
  public:
    DevServerCore(ServerOptions options, const GameList& games)
        : options_(std::move(options)), acceptor_(io_), signals_(io_), started_(Clock::now()) {
        log_.SetEnabled(!options_.quiet);
        // Reads options_ rather than the parameter, which has already been moved from.
        factories_ = games(options_);
    }

    // Returns false with a message in `error` when the log, the TLS files or the socket fail.
    // Rooms are created last because they are given the address with the port actually bound.
    bool Start(std::string* error) {
        if (!log_.Open(options_.frameLog)) {
            *error = "cannot open the frame log " + options_.frameLog;
            return false;
        }
        try {
            // TLS is on exactly when a certificate is configured. An unreadable certificate or key
            // throws and is reported by the handler below as a failure to listen.
            if (!options_.tlsCert.empty()) {
                tls_.emplace(ssl::context::tls_server);
                tls_->use_certificate_chain_file(options_.tlsCert);
                tls_->use_private_key_file(options_.tlsKey, ssl::context::pem);
            }
            // make_address takes numeric addresses only; a host name such as "localhost" throws.
            const tcp::endpoint endpoint(net::ip::make_address(options_.bind), options_.port);
            acceptor_.open(endpoint.protocol());
            // Has to come before bind to have any effect; it lets a restarted server take the port
            // while old connections linger.
            acceptor_.set_option(net::socket_base::reuse_address(true));
            acceptor_.bind(endpoint);
            acceptor_.listen(net::socket_base::max_listen_connections);
            // Read back from the socket because a configured port of 0 lets the system choose one.
            port_ = acceptor_.local_endpoint().port();
        } catch (const std::exception& e) {
            *error = std::string("cannot listen on ") + options_.bind + ":" + std::to_string(options_.port) +
                     ": " + e.what();
            return false;
        }
        const std::string scheme = tls_ ? "wss://" : "ws://";
        // The factories are moved out here, so a second Start would have none to pass on.
        games_.emplace(*this, std::move(factories_), options_, ListeningAddress());
        rest_.emplace(*games_, faults_, options_, scheme + ListeningAddress(),
                      [this](std::string_view line) { Log(line); });
        // Only queues the first accept; no connection is served until Run.
        Accept();
        Log("listening on " + ListeningAddress() + (tls_ ? " (TLS)" : ""));
        return true;
    }

    std::uint16_t Port() const { return port_; }
    std::string ListeningAddress() const { return options_.bind + ":" + std::to_string(port_); }

    // Waits for one signal. The cancel in StopNow completes this wait with an error, which the
    // check on ec ignores.
    void HandleSignals() {
        signals_.add(SIGINT);
        signals_.add(SIGTERM);
        signals_.async_wait([this](const boost::system::error_code& ec, int signal) {
            if (!ec) {
                Log("signal " + std::to_string(signal) + ": stopping");
                StopNow();
            }
        });
    }

    // Blocks until StopNow stops the context; the pending accept keeps it from running out of work
    // before that.
    void Run() { io_.run(); }

    // Posting moves the work to the thread in Run, so another thread may call this. It returns
    // before the server has stopped.
    void Stop() {
        net::post(io_, [this] { StopNow(); });
    }

    void StopNow() {
        if (stopping_)
            return;
        // Set before anything is closed, so that the accept handler ends quietly and a nested call
        // returns at once.
        stopping_ = true;
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        signals_.cancel(ignored);
        for (auto& [id, timer] : timers_) timer->cancel();
        timers_.clear();
        // Drops the owning references to the unanswered requests, which closes their connections.
        held_.clear();
        // Iterates over a copy because dropping a peer ends in OnPeerClosed, which erases its
        // entry from peers_.
        auto peers = peers_;
        for (auto& [id, entry] : peers)
            if (auto peer = entry.link.lock())
                peer->Drop();
        // Run returns without waiting for the handlers that were just cancelled.
        io_.stop();
    }

    // ---------------------------------------------------------------- RoomHost

    void Send(PeerId peer, std::string frame) override {
        // A frame for a peer that has already gone is discarded silently, so rooms need not check
        // first.
        auto it = peers_.find(peer);
        if (it == peers_.end())
            return;
        if (auto link = it->second.link.lock()) {
            log_.Frame(ElapsedMs(), false, peer, it->second.game->GameOf(peer), frame);
            // Appended after logging, so the log gets the frame without its line terminator.
            frame += '\n';
            link->Send(std::move(frame), std::chrono::milliseconds(DelayFor(peer)));
        }
    }

    // The fault hooks' delay for frames to `peer`: all of them, or only those to the named player.
    int DelayFor(PeerId peer) const {
        // With no delay, or no player named, one value fits all peers. With 500 ms and a named
        // player, that player's peer gets 500 and the others 0.
        if (faults_.frameDelayMs == 0 || faults_.delayPlayer.empty())
            return faults_.frameDelayMs;
        // Looks in the rooms of all games, so a name seated in two rooms delays both of its peers.
        // An unconnected player's empty result equals no peer id.
        for (GameRoom* room : AllRooms())
            if (room->PeerOf(faults_.delayPlayer) == peer)
                return faults_.frameDelayMs;
        return 0;
    }

    void Drop(PeerId peer) override {
        auto it = peers_.find(peer);
        if (it == peers_.end())
            return;
        // The link reports its closing before Drop returns, so the game's OnPeerClosed runs inside
        // this call and `it` is no longer valid afterwards.
        if (auto link = it->second.link.lock()) {
            Log("dropping peer " + std::to_string(peer));
            link->Drop();
        }
    }

    TimerId Schedule(double protocolSeconds, std::function<void()> action) override {
        // Ids start at 1, so 0 can stand for no timer.
        const TimerId id = ++lastTimer_;
        auto timer = std::make_shared<net::steady_timer>(io_);
        // Protocol time is scaled to real time: 5 seconds at a timeScale of 0.1 fire after 0.5
        // real seconds. Negative times count as 0.
        const auto real = std::chrono::duration<double>(std::max(0.0, protocolSeconds) * options_.timeScale);
        timer->expires_after(std::chrono::duration_cast<Clock::duration>(real));
        // The map is the timer's only lasting owner; erasing the entry destroys the timer and so
        // cancels it.
        timers_[id] = timer;
        timer->async_wait([this, id, action = std::move(action)](const boost::system::error_code& ec) {
            // Cancelled: whoever cancelled it has already removed the entry.
            if (ec)
                return;
            // Removed before the action runs, so the action can schedule a new timer, or cancel
            // this id, without touching a live entry.
            timers_.erase(id);
            // An exception let through here would leave io_.run() and end the server.
            try {
                action();
            } catch (const std::exception& e) {
                Log(std::string("timer action failed: ") + e.what());
            }
        });
        return id;
    }

    void Cancel(TimerId timer) override {
        // Cancelling a timer that has fired, or an unknown id, does nothing.
        auto it = timers_.find(timer);
        if (it == timers_.end())
            return;
        it->second->cancel();
        timers_.erase(it);
    }

    // The inverse of the scaling in Schedule: 2 real seconds at a timeScale of 0.1 are 20 protocol
    // seconds. timeScale must not be 0.
    double Now() const override {
        return std::chrono::duration<double>(Clock::now() - started_).count() / options_.timeScale;
    }
    bool WithholdConnectAck() const override { return faults_.withholdConnectAck; }

    void RoomFinished(std::string_view gameId) override {
        if (!options_.exitAfterMatch)
            return;
        Log("match " + std::string(gameId) + " over: stopping");
        // Real time, not protocol time: the last frames need a moment on the wire.
        auto timer = std::make_shared<net::steady_timer>(io_, std::chrono::milliseconds(300));
        // The handler holds the timer because timers_ does not. Without that copy the timer would
        // be destroyed on return, and the cancelled wait would stop the server at once, as the
        // error is ignored.
        timer->async_wait([this, timer](const boost::system::error_code&) { StopNow(); });
    }

    void Log(std::string_view line) override { log_.Event(ElapsedMs(), line); }

    // ---------------------------------------------------------------- sessions

    // The game a WebSocket upgrade's target names; nullptr for none.
    RoomRegistry* GameAt(std::string_view target) const { return games_->ForTarget(target); }

    PeerId AddPeer(std::weak_ptr<PeerLink> link, RoomRegistry& game) {
        // Ids start at 1 and count up, leaving 0 to mean "not connected" in the rooms' seat lists.
        const PeerId id = ++lastPeer_;
        peers_[id] = {std::move(link), &game};
        return id;
    }

    void OnPeerFrame(PeerId peer, std::string_view frame) {
        auto it = peers_.find(peer);
        if (it == peers_.end())
            return;
        // Kept apart from the iterator because handling the frame may drop the peer and erase its
        // entry.
        RoomRegistry& game = *it->second.game;
        // A frame that makes the game throw is logged, and the connection stays open for the next
        // one.
        try {
            log_.Frame(ElapsedMs(), true, peer, game.GameOf(peer), frame);
            game.OnFrame(peer, frame);
        } catch (const std::exception& e) {
            Log("frame from peer " + std::to_string(peer) + " failed: " + e.what());
        }
    }

    void OnPeerClosed(PeerId peer) {
        auto it = peers_.find(peer);
        if (it == peers_.end())
            return;
        RoomRegistry& game = *it->second.game;
        // Erased before the game hears of it, so anything the game sends to this peer while
        // cleaning up is discarded. A repeated call finds no entry and returns.
        peers_.erase(it);
        Log("peer " + std::to_string(peer) + " closed");
        try {
            game.OnPeerClosed(peer);
        } catch (const std::exception& e) {
            Log(std::string("closing a peer failed: ") + e.what());
        }
    }

    // Passes on the gameId cookie, or an empty string without one; the game's registry decides
    // what the reply's cookie holds.
    std::string UpgradeCookie(std::string_view cookieHeader, const RoomRegistry& game) const {
        return game.CookieForUpgrade(CookieValue(cookieHeader, "gameId"));
    }

    // Answers one HTTP request; nullopt means "hold it unanswered".
    std::optional<http::response<http::string_body>> Answer(const http::request<http::string_body>& request,
                                                            const tcp::endpoint& remote) {
        http::response<http::string_body> response;
        response.version(request.version());
        response.keep_alive(request.keep_alive());
        response.set(http::field::server, "korvell-devserver");
        response.set(http::field::content_type, "application/json");
        const std::string target(request.target());
        Log(std::string(request.method_string()) + " " + target);
        try {
            // Admin targets are recognised first, so the REST side never sees them.
            if (auto command = FaultHooks::ParseTarget(target)) {
                // Judged by the socket's address, not by a header. An address that could not be
                // read is not loopback and is refused too.
                if (!remote.address().is_loopback()) {
                    response.result(http::status::forbidden);
                    response.body() = R"({"status":403,"error":"admin is loopback only"})";
                } else {
                    response.body() = Admin(*command, response);
                }
            } else {
                RestRequest rest;
                rest.method = std::string(request.method_string());
                rest.target = target;
                rest.hasAuthorization = !request[http::field::authorization].empty();
                rest.host = std::string(request[http::field::host]);
                rest.body = request.body();
                RestAnswer answer = rest_->Handle(rest);
                // The caller then has to keep the session alive through Hold, or the connection
                // would close instead of staying silent.
                if (answer.silent)
                    return std::nullopt;
                response.result(static_cast<http::status>(answer.httpStatus));
                response.body() = std::move(answer.body);
            }
        } catch (const std::exception& e) {
            // A throw from the admin or REST code becomes a 500 reply, so one failed request
            // doesn't end the server.
            response.result(http::status::internal_server_error);
            boost::json::object body;
            body["status"] = 500;
            body["error"] = e.what();
            response.body() = boost::json::serialize(body);
        }
        // Comes last because it derives Content-Length from the finished body.
        response.prepare_payload();
        return response;
    }

    // Returns the JSON body. The response keeps its default status of 200 unless `fail` sets 400.
    std::string Admin(const FaultHooks::Command& command, http::response<http::string_body>& response) {
        // An absent parameter reads as empty, so the commands below treat the two alike.
        auto param = [&](std::string_view key) {
            auto it = command.params.find(key);
            return it == command.params.end() ? std::string() : it->second;
        };
        auto fail = [&](std::string_view message) {
            response.result(http::status::bad_request);
            boost::json::object body;
            body["status"] = 400;
            body["error"] = message;
            return boost::json::serialize(body);
        };
        Log("admin: " + command.name);
        if (command.name == "state") {
            boost::json::array rooms;
            for (const auto& game : games_->Games()) {
                for (GameRoom* room : game->Rooms()) {
                    // Describe has to yield the text of a JSON object; anything else throws, and
                    // Answer replies with a 500.
                    boost::json::object described = boost::json::parse(room->Describe()).as_object();
                    described["game"] = game->GameName();
                    rooms.push_back(std::move(described));
                }
            }
            boost::json::object body;
            body["rooms"] = std::move(rooms);
            body["withholdCona"] = faults_.withholdConnectAck;
            body["frameDelayMs"] = faults_.frameDelayMs;
            body["delayPlayer"] = faults_.delayPlayer;
            return boost::json::serialize(body);
        }
        if (command.name == "reports") {
            boost::json::array reports;
            // Reports are stored as JSON text and parsed again here, so they appear as values in
            // the array and not as quoted strings.
            for (const auto& report : rest_->Reports()) reports.push_back(boost::json::parse(report));
            return boost::json::serialize(reports);
        }
        if (command.name == "drop" || command.name == "send") {
            const std::string player = param("player");
            // Targets are gathered first and acted on afterwards, because dropping a peer can
            // change the rooms' peer lists while they are being walked.
            std::vector<std::pair<GameRoom*, PeerId>> targets;
            for (GameRoom* room : AllRooms()) {
                // An empty game matches all rooms, and an empty player all connected peers of the
                // matching rooms.
                if (!param("game").empty() && room->GameId() != param("game"))
                    continue;
                if (player.empty()) {
                    for (PeerId peer : room->Peers()) targets.emplace_back(room, peer);
                } else if (auto peer = room->PeerOf(player)) {
                    targets.emplace_back(room, *peer);
                }
            }
            if (targets.empty())
                return fail("no connected player matches");
            // The frame name is checked in full before the first notice goes out, so a bad name
            // sends nothing.
            std::optional<FaultNotice> notice;
            if (command.name == "send") {
                const std::string frame = param("frame");
                if (frame == "rf")
                    notice = FaultNotice::ReconnectFailed;
                else if (frame == "nodeMisMatch")
                    notice = FaultNotice::NodeMismatch;
                else if (frame == "fraud")
                    notice = FaultNotice::Fraud;
                else if (frame == "seatcancel")
                    notice = FaultNotice::SeatCancel;
                else
                    return fail("frame is rf, nodeMisMatch, fraud or seatcancel");
            }
            for (auto& [room, peer] : targets) {
                if (notice)
                    room->SendNotice(peer, *notice);
                else
                    Drop(peer);
            }
            return R"({"status":200,"peers":)" + std::to_string(targets.size()) + "}";
        }
        // The remaining commands are fault switches. The outcome is empty on success, "unhandled"
        // for an unknown name, and otherwise the error text for the reply.
        const std::string outcome = faults_.ApplySwitch(command);
        if (outcome == "unhandled")
            return fail("unknown admin command " + command.name);
        if (!outcome.empty())
            return fail(outcome);
        return R"({"status":200})";
    }

    // Keeps an unanswered request's session alive until StopNow. The pointer is void because TLS
    // and plain sessions are different types.
    void Hold(std::shared_ptr<void> session) { held_.push_back(std::move(session)); }

    net::io_context& Io() { return io_; }
    ssl::context* Tls() { return tls_ ? &*tls_ : nullptr; }

  private:
    void Accept();

    // Built afresh on each call; the pointers are borrowed from the registries and are not meant
    // to be stored.
    std::vector<GameRoom*> AllRooms() const {
        std::vector<GameRoom*> rooms;
        for (const auto& game : games_->Games())
            for (GameRoom* room : game->Rooms()) rooms.push_back(room);
        return rooms;
    }

    struct PeerEntry {
        // Weak, so the map doesn't keep a session alive; its pending handlers do.
        std::weak_ptr<PeerLink> link;
        RoomRegistry* game = nullptr;  // the game whose path the socket opened on
    };

    // Real milliseconds for the log, not scaled by timeScale as Now is.
    std::int64_t ElapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count();
    }

    ServerOptions options_;
    // Declared before the acceptor, signals and timers, which are built on it and must be
    // destroyed before it.
    net::io_context io_;
    std::optional<ssl::context> tls_;
    tcp::acceptor acceptor_;
    net::signal_set signals_;
    Clock::time_point started_;
    FrameLog log_;
    FaultHooks faults_;
    // Declared before the rooms: a room cancels its timers when it is destroyed.
    std::map<TimerId, std::shared_ptr<net::steady_timer>> timers_;
    std::map<PeerId, PeerEntry> peers_;
    GameFactories factories_;  // until Start hands them to the catalogue
    // Empty until Start knows the port. It precedes rest_, which is built on it and so is
    // destroyed first.
    std::optional<GameCatalogue> games_;
    std::optional<RestService> rest_;
    std::vector<std::shared_ptr<void>> held_;  // requests left unanswered on purpose
    TimerId lastTimer_ = 0;
    PeerId lastPeer_ = 0;
    std::uint16_t port_ = 0;
    bool stopping_ = false;
};

namespace {

template <class Stream>
constexpr bool kIsTls = std::is_same_v<Stream, TlsStream>;

// One WebSocket connection: reads frames in order, writes them from a queue that
// honours the fault hooks' delay without reordering.
template <class Stream>
class WsSession : public PeerLink, public std::enable_shared_from_this<WsSession<Stream>> {
  public:
    WsSession(Stream&& stream, DevServerCore& server, RoomRegistry& game)
        : ws_(std::move(stream)), server_(server), game_(game), delayTimer_(ws_.get_executor()) {}

    // The session must already be owned by a shared_ptr, since weak_from_this and shared_from_this
    // depend on it; this can't move into the constructor.
    void Run(http::request<http::string_body> request) {
        id_ = server_.AddPeer(this->weak_from_this(), game_);
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = std::chrono::seconds(30);
        // With no idle limit and no pings, a silent peer stays connected for as long as its socket
        // does.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.read_message_max(kMaxFrameBytes);
        const std::string cookie = server_.UpgradeCookie(request[http::field::cookie], game_);
        // Captures the cookie by value because the decorator outlives this call's locals. An empty
        // or unsuitable value leaves the header out.
        ws_.set_option(websocket::stream_base::decorator([cookie](websocket::response_type& response) {
            response.set(http::field::server, "korvell-devserver");
            if (IsCookieSafe(cookie))
                response.set(http::field::set_cookie, "AWSALB=" + cookie + "; Path=/");
        }));
        server_.Log("peer " + std::to_string(id_) + " upgrading on " + std::string(request.target()));
        ws_.async_accept(request,
                         [self = this->shared_from_this()](beast::error_code ec) { self->OnAccept(ec); });
    }

    // Also accepts frames before the handshake is done; they wait in the queue until OnAccept
    // pumps it.
    void Send(std::string frame, std::chrono::milliseconds delay) override {
        if (closed_)
            return;
        Clock::time_point due = Clock::now() + delay;
        // A frame is never due before the one ahead of it. If one queued at 0 ms is due at 500 and
        // the next comes at 100 ms with no delay, it is due at 500 too.
        if (!queue_.empty() && queue_.back().first > due)
            due = queue_.back().first;
        queue_.emplace_back(due, std::move(frame));
        Pump();
    }

    // Cuts the TCP connection without a WebSocket close frame. The pending read then fails, and
    // its own call to Closed does nothing.
    void Drop() override {
        boost::system::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
        Closed();
    }

  private:
    void OnAccept(beast::error_code ec) {
        if (ec) {
            server_.Log("peer " + std::to_string(id_) + " handshake failed: " + ec.message());
            // The peer was registered before the handshake, so a failed one has to be reported as
            // closed too.
            return Closed();
        }
        accepted_ = true;
        Read();
        Pump();
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                // A regular WebSocket close is expected and not logged.
                if (ec != websocket::error::closed)
                    self->server_.Log("peer " + std::to_string(self->id_) + " read ended: " + ec.message());
                return self->Closed();
            }
            // Copied out so that the buffer can be emptied before the game handles the frame.
            const std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            self->server_.OnPeerFrame(self->id_, text);
            // The next read starts only once the frame has been handled, which keeps a peer's
            // frames in order.
            self->Read();
        });
    }

    void Pump() {
        // At most one write or one wait is pending, as Beast allows a single async_write at a
        // time. Each completion calls Pump again, so the queue drains by itself.
        if (!accepted_ || closed_ || writing_ || waiting_ || queue_.empty())
            return;
        const auto due = queue_.front().first;
        if (due > Clock::now()) {
            waiting_ = true;
            delayTimer_.expires_at(due);
            // The error is ignored because a cancelled wait comes from Closed, and Pump then
            // returns on closed_.
            delayTimer_.async_wait([self = this->shared_from_this()](const boost::system::error_code&) {
                self->waiting_ = false;
                self->Pump();
            });
            return;
        }
        writing_ = true;
        ws_.text(true);
        // The buffer points into the front entry without copying it, so that entry must stay until
        // the write completes. Appending to a deque leaves references to its elements valid.
        ws_.async_write(net::buffer(queue_.front().second),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                            self->writing_ = false;
                            if (!self->queue_.empty())
                                self->queue_.pop_front();
                            if (ec)
                                return self->Closed();
                            self->Pump();
                        });
    }

    void Closed() {
        // A read error, a write error and Drop can all arrive here; the flag lets the game hear of
        // the closing once. Frames still queued are not sent.
        if (closed_)
            return;
        closed_ = true;
        delayTimer_.cancel();
        server_.OnPeerClosed(id_);
    }

    websocket::stream<Stream> ws_;
    DevServerCore& server_;
    RoomRegistry& game_;
    net::steady_timer delayTimer_;
    beast::flat_buffer buffer_;
    // Due time and frame; due times never decrease from front to back, so looking at the front is
    // enough.
    std::deque<std::pair<Clock::time_point, std::string>> queue_;
    PeerId id_ = 0;
    bool accepted_ = false;
    bool writing_ = false;
    bool waiting_ = false;
    bool closed_ = false;
};

// One HTTP connection: REST and admin requests in turn, or the upgrade to a WebSocket.
template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
  public:
    HttpSession(Stream&& stream, DevServerCore& server, tcp::endpoint remote)
        : stream_(std::move(stream)), server_(server), remote_(std::move(remote)) {}

    void Run() {
        if constexpr (kIsTls<Stream>) {
            beast::get_lowest_layer(stream_).expires_after(kHttpTimeout);
            stream_.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (ec)
                                            return self->server_.Log("TLS handshake failed: " + ec.message());
                                        self->Read();
                                    });
        } else {
            Read();
        }
    }

  private:
    void Read() {
        // A parser handles a single message, so each request gets a new one. buffer_ stays, as it
        // may already hold bytes of the next request.
        parser_.emplace();
        parser_->body_limit(kMaxBodyBytes);
        beast::get_lowest_layer(stream_).expires_after(kHttpTimeout);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        // The client has finished sending; without a further read the session is released.
        if (ec == http::error::end_of_stream || ec == net::error::eof)
            return Shutdown();
        if (ec) {
            if (ec != beast::error::timeout && ec != net::error::operation_aborted)
                server_.Log("HTTP read failed: " + ec.message());
            // Compares categories, so other HTTP parse errors get the 400 reply as well as an
            // oversized body.
            if (ec.category() == beast::http::make_error_code(http::error::body_limit).category())
                return Reply(BadRequest(ec.message()));
            return;
        }
        http::request<http::string_body> request = parser_->release();
        if (websocket::is_upgrade(request)) {
            const std::string_view target = request.target();
            RoomRegistry* game = server_.GameAt(target);
            if (!game)
                return Reply(NotFound("no WebSocket endpoint at " + std::string(target)));
            // The WebSocket stream has its own timeouts; this deadline would otherwise cut the
            // connection after 30 seconds.
            beast::get_lowest_layer(stream_).expires_never();
            // The stream moves to the new session, so this one must not read or write again.
            std::make_shared<WsSession<Stream>>(std::move(stream_), server_, *game)->Run(std::move(request));
            return;
        }
        auto answer = server_.Answer(request, remote_);
        if (!answer) {
            // Without this the deadline could close a connection that is meant to hang. No further
            // read is started either.
            beast::get_lowest_layer(stream_).expires_never();
            server_.Hold(this->shared_from_this());
            return;
        }
        Reply(std::move(*answer));
    }

    static http::response<http::string_body> Json(http::status status, std::string_view message) {
        http::response<http::string_body> response{status, 11};
        response.set(http::field::content_type, "application/json");
        response.set(http::field::server, "korvell-devserver");
        boost::json::object body;
        body["status"] = static_cast<int>(status);
        body["error"] = message;
        response.body() = boost::json::serialize(body);
        // Makes Reply end the connection after the error has been written.
        response.keep_alive(false);
        response.prepare_payload();
        return response;
    }
    static http::response<http::string_body> BadRequest(std::string_view m) {
        return Json(http::status::bad_request, m);
    }
    static http::response<http::string_body> NotFound(std::string_view m) {
        return Json(http::status::not_found, m);
    }

    void Reply(http::response<http::string_body> response) {
        // The response must outlive the asynchronous write, so the handler shares ownership of it.
        auto owned = std::make_shared<http::response<http::string_body>>(std::move(response));
        http::async_write(stream_, *owned,
                          [self = this->shared_from_this(), owned](beast::error_code ec, std::size_t) {
                              if (ec)
                                  return;
                              if (!owned->keep_alive())
                                  return self->Shutdown();
                              self->Read();
                          });
    }

    void Shutdown() {
        boost::system::error_code ignored;
        if constexpr (kIsTls<Stream>) {
            // Closes the sending side only, so the client can still read the reply; the socket
            // itself closes with the session.
            beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_send, ignored);
        } else {
            stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        }
    }

    Stream stream_;
    DevServerCore& server_;
    tcp::endpoint remote_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace

// Defined down here because it needs the complete HttpSession. One accept is pending at a time,
// and each completion starts the next.
void DevServerCore::Accept() {
    acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        if (ec) {
            if (!stopping_)
                Log("accept failed: " + ec.message());
            // Closing the acceptor ends the loop; after other errors it goes on accepting.
            if (ec == net::error::operation_aborted || stopping_)
                return;
            return Accept();
        }
        boost::system::error_code ignored;
        // The client may already be gone; the address then stays unspecified, which Answer doesn't
        // take for loopback.
        const tcp::endpoint remote = socket.remote_endpoint(ignored);
        // Small frames go out at once instead of being held back to be merged.
        socket.set_option(tcp::no_delay(true), ignored);
        if (tls_) {
            // No list keeps the session; the handlers it starts in Run own it from here on.
            std::make_shared<HttpSession<TlsStream>>(TlsStream(beast::tcp_stream(std::move(socket)), *tls_),
                                                     *this, remote)
                ->Run();
        } else {
            std::make_shared<HttpSession<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), *this,
                                                             remote)
                ->Run();
        }
        Accept();
    });
}

DevServer::DevServer(ServerOptions options) : DevServer(std::move(options), RegisteredGames) {}
DevServer::DevServer(ServerOptions options, const GameList& games)
    : impl_(std::make_unique<DevServerCore>(std::move(options), games)) {}
// Defined here because destroying impl_ needs the complete DevServerCore, which exists only in
// this source file.
DevServer::~DevServer() = default;
bool DevServer::Start(std::string* error) {
    return impl_->Start(error);
}
std::uint16_t DevServer::Port() const {
    return impl_->Port();
}
std::string DevServer::ListeningAddress() const {
    return impl_->ListeningAddress();
}
void DevServer::HandleSignals() {
    impl_->HandleSignals();
}
void DevServer::Run() {
    impl_->Run();
}
void DevServer::Stop() {
    impl_->Stop();
}

}  // namespace Korvell::DevServer
