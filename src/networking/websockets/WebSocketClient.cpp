/*
 * Runs WebSocket connections over Boost.Beast and hands their events to the main thread. Create
 * parses the URL and picks a TLS client, a plain one, or one that only reports failure. A working
 * client goes through resolve, connect, TLS handshake (wss only), upgrade and a read loop; each
 * step is started by the previous one's handler on the client's strand, so the connection state
 * needs no lock. Events pass through a Sink, which a pending drain keeps alive even without the
 * client. Frames are accepted only between a successful upgrade and Close, and a closed client
 * cannot connect again.
 */
#include "networking/websockets/WebSocketClient.h"
#include "common/extensions/StringExtensions.h"

#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "common/debugger/Debug.h"
#include "networking/threads/MainThreadWake.h"
#include "networking/websockets/NetworkThread.h"
#include "networking/websockets/SetCookieParser.h"

namespace Korvell::Networking::Websockets {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;
using Common::Debugger::Debug;

// 4 * 1024 * 1024 = 4,194,304 bytes. A larger incoming message fails the read, which OnRead
// reports as Error then Closed on an open connection.
constexpr std::size_t kMaxMessageBytes = 4 * 1024 * 1024;

// What the client dials: host and port go to the resolver, hostHeader and target into the upgrade
// request. The TLS name checks use host as well, so it has to be the bare name.
struct Endpoint {
    bool tls = false;
    std::string host;        // without brackets
    std::string port;        // service
    std::string hostHeader;  // as the Host header shows it
    std::string target;      // path and query, at least "/"
};

// ws[s]://host[:port][/path][?query]; host may be a bracketed IPv6 address.
std::optional<Endpoint> ParseUrl(std::string_view url) {
    Endpoint endpoint;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string scheme = Common::StringExtensions::ToLowerAscii(url.substr(0, schemeEnd));
    if (scheme == "wss") {
        endpoint.tls = true;
    } else if (scheme != "ws") {
        return std::nullopt;
    }
    auto rest = url.substr(schemeEnd + 3);
    const auto pathStart = rest.find_first_of("/?#");
    const auto authority = rest.substr(0, pathStart);
    auto target = pathStart == std::string_view::npos ? std::string_view("/") : rest.substr(pathStart);
    target = target.substr(0, target.find('#'));
    endpoint.target =
        target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view host = authority;
    std::string_view port;
    // Brackets are handled first, because the colons inside an IPv6 address would otherwise be
    // taken for the port separator. After "]" only nothing or ":port" is accepted.
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        const auto after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return std::nullopt;
            }
            port = after.substr(1);
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    // A port may be missing but not blank: "h" passes, "h:" does not. A given port has to be one
    // to five digits.
    if (host.empty() || (port.empty() && authority.back() == ':') ||
        port.find_first_not_of("0123456789") != std::string_view::npos || port.size() > 5) {
        return std::nullopt;
    }
    endpoint.host = std::string(host);
    // The default port is filled in for the resolver only; hostHeader keeps the authority as it
    // was written.
    endpoint.port = port.empty() ? (endpoint.tls ? "443" : "80") : std::string(port);
    endpoint.hostHeader = std::string(authority);
    return endpoint;
}

// Joins the pairs as "a=1; b=2". An empty list gives an empty string, which Upgrade takes to mean
// no Cookie header.
std::string CookieHeader(const HttpCookies& cookies) {
    std::string header;
    for (const auto& cookie : cookies) {
        if (!header.empty()) {
            header += "; ";
        }
        header += cookie.name;
        header += '=';
        header += cookie.value;
    }
    return header;
}

// One client's events on their way to the main thread. The network thread appends to
// the inbox and posts one drain to the main-thread queue only when none is pending, so
// a burst of frames costs one queue entry; the client's events keep their order. The post
// wakes a frame loop sleeping between frames, so an event waits for no pacing sleep.
struct Sink : std::enable_shared_from_this<Sink> {
    enum class Kind { Open, Message, Error, Closed, Headers, Cookies };
    struct Item {
        Kind kind;
        std::string text;
        HttpCookies cookies;
    };

    WebSocketClient::Events events;  // set before the first event, then read-only
    // Read by Drain without the mutex, hence atomic.
    std::atomic<bool> detached{false};

    // Network thread.
    void Deliver(Item item) {
        {
            std::lock_guard lock(mutex);
            inbox.push_back(std::move(item));
            // A pending drain clears this flag under the same lock as it takes the inbox, so it
            // will pick this item up too. Of three frames arriving before the drain, the first
            // posts it and the other two return here.
            if (drainPosted) {
                return;
            }
            drainPosted = true;
        }
        // The lambda shares ownership of the Sink, so the drain can still run after the client has
        // been released.
        MainThreadWake::Post([self = shared_from_this()] { self->Drain(); });
    }

  private:
    // Main thread.
    void Drain() {
        {
            std::lock_guard lock(mutex);
            // Swapping lets the handlers run without the lock while the network thread keeps
            // appending. The flag is cleared in the same locked step, so an event arriving from
            // now on posts a new drain instead of being stranded.
            batch.swap(inbox);
            drainPosted = false;
        }
        for (const auto& item : batch) {
            // Checked before each event, so a handler that detaches in the middle of a batch stops
            // the rest of it.
            if (detached) {
                break;
            }
            // A failure while handling one event ends that event only.
            try {
                Dispatch(item);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("WebSocket -> event handling failed: ") + e.what());
            } catch (...) {
                Debug::LogError("WebSocket -> event handling failed");
            }
        }
        batch.clear();
    }

    // An event whose callback is unset is skipped. Exceptions from a callback are left to Drain.
    void Dispatch(const Item& item) const {
        switch (item.kind) {
            case Kind::Open:
                if (events.onOpen) {
                    events.onOpen();
                }
                break;
            case Kind::Message:
                if (events.onMessage) {
                    events.onMessage(item.text);
                }
                break;
            case Kind::Error:
                if (events.onError) {
                    events.onError(item.text);
                }
                break;
            case Kind::Closed:
                if (events.onClosed) {
                    events.onClosed();
                }
                break;
            case Kind::Headers:
                if (events.onHeaders) {
                    events.onHeaders(item.text);
                }
                break;
            case Kind::Cookies:
                if (events.onCookies) {
                    events.onCookies(item.cookies);
                }
                break;
        }
    }

    std::mutex mutex;
    std::vector<Item> inbox;   // guarded by mutex
    bool drainPosted = false;  // guarded by mutex
    std::vector<Item> batch;   // main thread only
};

using Kind = Sink::Kind;

// The shared part: event delivery to the main thread.
class ClientBase : public WebSocketClient {
  public:
    // Takes effect from the next event on: Drain discards what is queued, while a handler already
    // running finishes. The connection itself is not closed.
    void DetachEvents() override { sink_->detached = true; }

  protected:
    void Deliver(Kind kind, std::string text = {}, HttpCookies cookies = {}) {
        sink_->Deliver(Sink::Item{kind, std::move(text), std::move(cookies)});
    }

    // Two separate events, Error first. If handling Error detaches the client, Closed is dropped.
    void DeliverFailure(const std::string& reason) {
        Deliver(Kind::Error, reason);
        Deliver(Kind::Closed);
    }

    std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

// A URL that cannot be used: reports the failure on connect.
class InvalidClient final : public ClientBase {
  public:
    explicit InvalidClient(std::string url) : url_(std::move(url)) {}
    // Queues the failure through the Sink, so the caller hears of it the same way as of a network
    // error.
    void Connect(Events events) override {
        sink_->events = std::move(events);
        DeliverFailure("invalid WebSocket URL: " + url_);
    }
    void Send(std::string) override { Debug::LogWarning("WebSocket -> not open, frame dropped"); }
    void Close() override {}

  private:
    std::string url_;
};

// One connection attempt and the connection it yields. The public methods only post to the strand,
// so callers do not wait on the network. Each completion handler captures shared_from_this, which
// keeps the client alive until its operation ends; the client must therefore be owned by a
// shared_ptr, as Create arranges.
template <bool Tls>
class BeastClient final : public ClientBase, public std::enable_shared_from_this<BeastClient<Tls>> {
    using Stream = std::conditional_t<Tls, websocket::stream<ssl::stream<beast::tcp_stream>>,
                                      websocket::stream<beast::tcp_stream>>;
    // A full run passes through the states in this order. Close goes from Idle or Connecting
    // straight to Closed, and so does a failed step; a read error takes Open to Closed.
    enum class State { Idle, Connecting, Open, Closing, Closed };

  public:
    BeastClient(Endpoint endpoint, Options options, std::shared_ptr<ssl::context> tls)
        : endpoint_(std::move(endpoint)),
          options_(std::move(options)),
          tls_(std::move(tls)),
          strand_(net::make_strand(NetworkThread::Context())),
          resolver_(strand_),
          ws_(MakeStream()),
          cookieTimer_(strand_) {}

    void Connect(Events events) override {
        // Stored before the post, so no event can be raised before its callback is in place.
        sink_->events = std::move(events);
        net::post(strand_, [self = this->shared_from_this()] { self->Resolve(); });
    }

    void Send(std::string text) override {
        net::post(strand_, [self = this->shared_from_this(), text = std::move(text)]() mutable {
            self->Enqueue(std::move(text));
        });
    }

    void Close() override {
        // Runs behind Sends posted earlier by the same thread, so on an open connection their
        // frames are already queued when StartClose looks at the outbox.
        net::post(strand_, [self = this->shared_from_this()] { self->StartClose(); });
    }

  private:
    // Called from the constructor's initialiser list, so it may use only members declared before
    // ws_; strand_ and tls_ must stay above it.
    Stream MakeStream() {
        if constexpr (Tls) {
            return Stream(strand_, *tls_);
        } else {
            return Stream(strand_);
        }
    }

    void Resolve() {
        // If Close ran first, the state is already Closed and no lookup is started.
        if (state_ != State::Idle) {
            return;
        }
        state_ = State::Connecting;
        resolver_.async_resolve(
            endpoint_.host, endpoint_.port,
            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                self->OnResolve(ec, std::move(results));
            });
    }

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
        if (ec) {
            return Fail(ec, "resolve");
        }
        // This handler may already have been queued with success when StartClose ran, and
        // cancelling cannot recall it. Without the check a closed client would go on to connect.
        // The later steps check for the same reason.
        if (state_ != State::Connecting) {
            return;
        }
        // One deadline for the TCP connect and the TLS handshake together, since nothing renews it
        // before Upgrade lifts it. With a limit of 10 s, a connect that takes 4 s leaves 6 s for
        // TLS.
        beast::get_lowest_layer(ws_).expires_after(options_.handshakeTimeout);
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](beast::error_code error, const tcp::endpoint&) {
                self->OnConnect(error);
            });
    }

    void OnConnect(beast::error_code ec) {
        if (ec) {
            return Fail(ec, "connect");
        }
        if (state_ != State::Connecting) {
            return;
        }
        if constexpr (Tls) {
            auto& tlsStream = ws_.next_layer();
            // Puts the host name into the first TLS message (SNI), by which a server with several
            // certificates picks one, so it must be set before the handshake.
            if (!SSL_set_tlsext_host_name(tlsStream.native_handle(), endpoint_.host.c_str())) {
                return Fail(
                    beast::error_code(static_cast<int>(::ERR_get_error()), net::error::get_ssl_category()),
                    "tls server name");
            }
            tlsStream.set_verify_mode(ssl::verify_peer);
            // verify_peer alone would accept a trusted certificate issued for some other host;
            // this callback also requires it to match endpoint_.host.
            tlsStream.set_verify_callback(ssl::host_name_verification(endpoint_.host));
            tlsStream.async_handshake(
                ssl::stream_base::client,
                [self = this->shared_from_this()](beast::error_code error) { self->OnTlsHandshake(error); });
        } else {
            Upgrade();
        }
    }

    void OnTlsHandshake(beast::error_code ec) {
        if (ec) {
            return Fail(ec, "tls handshake");
        }
        if (state_ != State::Connecting) {
            return;
        }
        Upgrade();
    }

    void Upgrade() {
        beast::get_lowest_layer(ws_).expires_never();  // the WebSocket layer keeps its own
        websocket::stream_base::timeout timeouts{};
        // The upgrade gets a full time limit of its own, and Beast applies the same limit to the
        // closing handshake. With idle time-out and pings off, silence alone does not end the
        // connection at this layer.
        timeouts.handshake_timeout = options_.handshakeTimeout;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.read_message_max(kMaxMessageBytes);
        // Each Send goes out as a single frame, whatever its length.
        ws_.auto_fragment(false);
        ws_.text(true);
        ws_.set_option(websocket::stream_base::decorator(
            [cookie = CookieHeader(options_.cookies)](websocket::request_type& request) {
                request.set(http::field::user_agent, "Korvell");
                if (!cookie.empty()) {
                    request.set(http::field::cookie, cookie);
                }
            }));
        ws_.async_handshake(response_, endpoint_.hostHeader, endpoint_.target,
                            [self = this->shared_from_this()](beast::error_code ec) { self->OnUpgrade(ec); });
    }

    void OnUpgrade(beast::error_code ec) {
        if (ec) {
            return Fail(ec, "upgrade");
        }
        if (state_ != State::Connecting) {
            return;
        }
        state_ = State::Open;
        // Headers, then Open, and only then the first read, so the listener gets no message before
        // Open.
        if (options_.reportHeaders) {
            ReportHeaders();
        }
        Deliver(Kind::Open);
        Read();
    }

    void ReportHeaders() {
        Deliver(Kind::Headers, std::string(response_.reason()));
        HttpCookies cookies;
        // A response may carry several Set-Cookie fields. Those the parser refuses are left out,
        // and the list is delivered even when it ends up empty.
        const auto range = response_.equal_range(http::field::set_cookie);
        for (auto it = range.first; it != range.second; ++it) {
            if (auto cookie = SetCookieParser::Parse(it->value())) {
                cookies.push_back(std::move(*cookie));
            }
        }
        // Cookies follow the headers by cookieDelay, so they can come after Open and even after
        // some messages. A wait cancelled by StartClose or by a failed read delivers none.
        cookieTimer_.expires_after(options_.cookieDelay);
        cookieTimer_.async_wait(
            [self = this->shared_from_this(), cookies = std::move(cookies)](beast::error_code error) mutable {
                if (error) {
                    return;
                }
                self->Deliver(Kind::Cookies, {}, std::move(cookies));
            });
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            self->OnRead(ec);
        });
    }

    void OnRead(beast::error_code ec) {
        if (ec) {
            // Saved before it is overwritten, because it decides what is reported: a completed
            // closing handshake gives Closed alone, a break while Open gives Error then Closed,
            // and another error after Close was requested gives nothing.
            const bool wasOpen = state_ == State::Open;
            state_ = State::Closed;
            outbox_.clear();
            cookieTimer_.cancel();
            if (ec == websocket::error::closed) {
                Deliver(Kind::Closed);
            } else if (wasOpen) {
                DeliverFailure(ec.message());
            }
            return;
        }
        if (ws_.got_binary()) {
            // The protocol is text only. A binary frame is dropped here, named by its size;
            // its bytes go neither to the listener nor to the log.
            Debug::LogWarning("WebSocket -> binary frame of " + std::to_string(buffer_.size()) +
                              " bytes ignored");
        } else {
            Deliver(Kind::Message, beast::buffers_to_string(buffer_.data()));
        }
        // async_read appends to buffer_, so without this the next message would begin with the
        // bytes of this one.
        buffer_.consume(buffer_.size());
        Read();
    }

    void Enqueue(std::string text) {
        // Frames handed over before Open or after Close are dropped, not kept for later.
        if (state_ != State::Open) {
            Debug::LogWarning("WebSocket -> not open, frame dropped");
            return;
        }
        outbox_.push_back(std::move(text));
        // Beast allows one async_write at a time. Size 1 means none was running, so this frame
        // starts the chain. With A being written, adding B makes the size 2 and only queues it;
        // OnWrite gets to it after A.
        if (outbox_.size() == 1) {
            Write();
        }
    }

    void Write() {
        // The buffer only points at the string. Adding to the back of a deque leaves its front in
        // place, so new frames can queue during the write.
        ws_.async_write(
            net::buffer(outbox_.front()),
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnWrite(ec); });
    }

    void OnWrite(beast::error_code ec) {
        if (ec) {
            // The read side reports the broken connection.
            outbox_.clear();
            // No closing handshake can follow a failed write, so the socket is released directly.
            if (state_ == State::Closing) {
                Shutdown();
            }
            return;
        }
        outbox_.pop_front();
        if (!outbox_.empty()) {
            Write();
        } else if (state_ == State::Closing) {
            // The queue has run dry after Close was requested, so the close frame now goes out
            // behind the last data frame.
            SendClose();
        }
    }

    void StartClose() {
        switch (state_) {
            case State::Idle:
            case State::Connecting:
                // Set before cancelling, so the aborted handlers find Closed in Fail and report
                // nothing.
                state_ = State::Closed;
                resolver_.cancel();
                Shutdown();
                break;
            case State::Open:
                // From here Enqueue refuses new frames, so the outbox can only shrink.
                state_ = State::Closing;
                cookieTimer_.cancel();
                if (outbox_.empty()) {
                    SendClose();
                }  // else after the last queued frame
                break;
            case State::Closing:
            case State::Closed:
                break;
        }
    }

    void SendClose() {
        ws_.async_close(websocket::close_code::normal,
                        [self = this->shared_from_this()](beast::error_code) { self->Shutdown(); });
    }

    // Releases the socket at once.
    void Shutdown() {
        state_ = State::Closed;
        // Errors are ignored because the socket may never have connected or may already be gone.
        // Closing the stream also cancels its pending operations, whose handlers then run with an
        // error.
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).close();
    }

    void Fail(beast::error_code ec, const char* step) {
        // A deliberate close or a cancelled operation ends silently. An expired deadline arrives
        // from Beast as a time-out error, not as operation_aborted, so it is reported.
        if (state_ == State::Closed || ec == net::error::operation_aborted) {
            state_ = State::Closed;
            return;
        }
        state_ = State::Closed;
        Shutdown();
        DeliverFailure(std::string(step) + ": " + ec.message());
    }

    Endpoint endpoint_;
    Options options_;
    std::shared_ptr<ssl::context> tls_;  // before ws_: the stream refers to it
    net::strand<net::io_context::executor_type> strand_;
    tcp::resolver resolver_;
    Stream ws_;
    net::steady_timer cookieTimer_;
    beast::flat_buffer buffer_;
    websocket::response_type response_;
    std::deque<std::string> outbox_;  // front is being written
    State state_ = State::Idle;       // strand only
};

// Returns null and fills `error` only when a given CA file cannot be loaded. A missing system
// trust store is just a warning, since the CA file may supply the roots.
std::shared_ptr<ssl::context> MakeTlsContext(const std::string& caFile, std::string& error) {
    auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
    beast::error_code ec;
    // Leaves TLS 1.2 and newer.
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    context->set_default_verify_paths(ec);
    if (ec) {
        Debug::LogWarning("WebSocket -> system trust store unavailable: " + ec.message());
    }
    if (!caFile.empty()) {
        // Adds to the system's roots; it does not replace them.
        context->load_verify_file(caFile, ec);
        if (ec) {
            error = "cannot load CA file " + caFile + ": " + ec.message();
            return nullptr;
        }
    }
    context->set_verify_mode(ssl::verify_peer);
    return context;
}

}  // namespace

// Does not return null: a bad URL or CA file gives an InvalidClient, so the caller learns of it
// through Error and Closed after Connect.
std::shared_ptr<WebSocketClient> WebSocketClient::Create(const std::string& url, Options options) {
    auto endpoint = ParseUrl(url);
    if (!endpoint) {
        return std::make_shared<InvalidClient>(url);
    }
    if (!endpoint->tls) {
        return std::make_shared<BeastClient<false>>(std::move(*endpoint), std::move(options), nullptr);
    }
    std::string error;
    // Has to come before options is moved into the client below.
    auto context = MakeTlsContext(options.caFile, error);
    if (!context) {
        Debug::LogError("WebSocket -> " + error);
        return std::make_shared<InvalidClient>(url);
    }
    return std::make_shared<BeastClient<true>>(std::move(*endpoint), std::move(options), std::move(context));
}

}  // namespace Korvell::Networking::Websockets
