/*
 * Runs a WebSocket server on the loopback address for tests, using Boost.Asio and Beast, with one
 * thread driving all asynchronous work. An accepted socket goes through a TLS handshake if a
 * certificate was given, then becomes a Connection that reads the HTTP upgrade request, answers
 * it, registers itself and loops over reads. Tests call in from other threads: the accessors copy
 * shared data under the mutex in Impl, while sends and closes are posted to the connection's own
 * executor. The destructor has to stop the context and join the thread before Impl is freed,
 * because handlers use a raw pointer to it.
 */
#include "networking/support/TestWebSocketServer.h"

#include <chrono>
#include <condition_variable>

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
#include <mutex>
#include <thread>

namespace Korvell::Networking::Testing {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;

// Common face of the plain and the TLS connection, which are different instantiations of one
// template and could not share a list otherwise. The data fields are written on the server thread
// and read by tests, so they are used under the mutex in Impl.
struct ConnectionBase {
    virtual ~ConnectionBase() = default;
    virtual void Send(std::string text, bool binary) = 0;
    virtual void Drop() = 0;
    virtual void CloseGracefully() = 0;
    std::vector<std::string> received;
    std::string cookie;
    std::string target;
    // Turns false when a read fails or the peer closes, and stays false; the entry itself remains
    // in the list.
    bool open = true;
};

struct TestWebSocketServer::Impl {
    explicit Impl(Options opts) : options(std::move(opts)) {}

    Options options;
    net::io_context context;
    // Engaged only when a certificate was given; Accept and Url both test it to choose between wss
    // and ws.
    std::optional<ssl::context> tls;
    tcp::acceptor acceptor{context};
    std::thread thread;
    // Guards both lists below and the data fields of the connections in them.
    mutable std::mutex mutex;
    std::condition_variable registered;  // a connection finished its upgrade
    // Only grows, so an index stays valid as the connection's number even after its socket has
    // closed.
    std::vector<std::shared_ptr<ConnectionBase>> connections;
    std::vector<std::string> all;

    void Accept();
};

namespace {

// One accepted socket. Each pending operation captures a shared_ptr to the object, which keeps it
// alive before it is registered; a connection that fails before that point is freed with its last
// handler and is not counted.
template <class Ws>
struct Connection : ConnectionBase, std::enable_shared_from_this<Connection<Ws>> {
    // The timer takes its executor from ws, so ws must stay declared before delay.
    Connection(TestWebSocketServer::Impl* owner, Ws&& socket)
        : server(owner), ws(std::move(socket)), delay(ws.get_executor()) {}

    void Run() {
        ws.set_option(websocket::stream_base::decorator(
            [cookies = server->options.setCookies](websocket::response_type& response) {
                for (const auto& cookie : cookies) {
                    // insert adds another field where set would replace the first, so two cookies
                    // give two Set-Cookie headers.
                    response.insert(http::field::set_cookie, cookie);
                }
            }));
        // The request is read here instead of inside async_accept, because Register needs its
        // cookie and target later.
        http::async_read(ws.next_layer(), buffer, request,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) {
                                 return;
                             }
                             if (self->server->options.upgradeDelay.count() > 0) {
                                 // Only the answer is held back: the TCP connection is already up,
                                 // so the client sees an open socket that stays silent.
                                 self->delay.expires_after(self->server->options.upgradeDelay);
                                 self->delay.async_wait([self](beast::error_code) { self->Upgrade(); });
                             } else {
                                 self->Upgrade();
                             }
                         });
    }

    void Upgrade() {
        ws.async_accept(request, [self = this->shared_from_this()](beast::error_code error) {
            if (error) {
                return;
            }
            // Registering before the first read gives the connection its number before any of its
            // frames can be recorded.
            self->Register();
            self->Read();
        });
    }

    // Numbers are handed out here, after the upgrade, so a failed handshake takes none. The
    // notification wakes a test thread waiting in At.
    void Register() {
        std::lock_guard lock(server->mutex);
        cookie = std::string(request[http::field::cookie]);
        target = std::string(request.target());
        server->connections.push_back(this->shared_from_this());
        server->registered.notify_all();
    }

    void Read() {
        ws.async_read(readBuffer, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                std::lock_guard lock(self->server->mutex);
                self->open = false;
                return;
            }
            auto text = beast::buffers_to_string(self->readBuffer.data());
            // The buffer accumulates across reads. Without emptying it, "one" followed by "two"
            // would be recorded as "one" and "onetwo".
            self->readBuffer.consume(self->readBuffer.size());
            {
                std::lock_guard lock(self->server->mutex);
                self->received.push_back(text);
                self->server->all.push_back(text);
            }
            // The mutex is released by now, so the callback may use the server's accessors without
            // locking it twice.
            if (self->server->options.autoReply) {
                if (auto reply = self->server->options.autoReply(text)) {
                    self->DoSend({std::move(*reply), false});
                }
            }
            self->Read();
        });
    }

    // Called from test threads; the post moves the work to the connection's strand, where the
    // outbox needs no lock.
    void Send(std::string text, bool binary) override {
        net::post(ws.get_executor(), [self = this->shared_from_this(), text = std::move(text), binary]() mutable {
            self->DoSend({std::move(text), binary});
        });
    }

    struct Frame {
        std::string bytes;
        bool binary;
    };

    // Beast allows one outstanding write per stream. A size of 1 after the push means nothing is
    // being written, so this call starts the chain; a second and third frame find sizes 2 and 3
    // and wait for Write's handler to reach them.
    void DoSend(Frame frame) {
        outbox.push_back(std::move(frame));
        if (outbox.size() == 1) {
            Write();
        }
    }

    void Write() {
        ws.binary(outbox.front().binary);
        // The buffer only refers to the front frame, so that frame is popped in the handler and
        // not here. Appending to a deque leaves references to its elements valid.
        ws.async_write(net::buffer(outbox.front().bytes),
                       [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                           if (ec) {
                               self->outbox.clear();
                               return;
                           }
                           self->outbox.pop_front();
                           if (!self->outbox.empty()) {
                               self->Write();
                           }
                       });
    }

    // Shuts down the TCP socket beneath the WebSocket and TLS layers, so the peer gets no close
    // frame. The pending read then fails and marks the connection as not open.
    void Drop() override {
        net::post(ws.get_executor(), [self = this->shared_from_this()] {
            beast::error_code ignored;
            beast::get_lowest_layer(self->ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
            beast::get_lowest_layer(self->ws).close();
        });
    }

    void CloseGracefully() override {
        net::post(ws.get_executor(), [self = this->shared_from_this()] {
            self->ws.async_close(websocket::close_code::normal, [self](beast::error_code) {});
        });
    }

    TestWebSocketServer::Impl* server;  // outlives every handler: the context is stopped first
    Ws ws;
    net::steady_timer delay;
    beast::flat_buffer buffer;
    beast::flat_buffer readBuffer;
    http::request<http::string_body> request;
    std::deque<Frame> outbox;
};

}  // namespace

void TestWebSocketServer::Impl::Accept() {
    // Each socket gets its own strand, which its stream, timer and posted calls share.
    acceptor.async_accept(net::make_strand(context), [self = this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            return;
        }
        if (self->tls) {
            using Ws = websocket::stream<ssl::stream<beast::tcp_stream>>;
            // The handshake needs the stream to stay at one address until it completes, so it
            // lives on the heap and is moved into the Connection afterwards.
            auto pending = std::make_shared<Ws>(beast::tcp_stream(std::move(socket)), *self->tls);
            pending->next_layer().async_handshake(
                ssl::stream_base::server, [self, pending](beast::error_code error) {
                    if (error) {
                        return;
                    }
                    std::make_shared<Connection<Ws>>(self, std::move(*pending))->Run();
                });
        } else {
            using Ws = websocket::stream<beast::tcp_stream>;
            std::make_shared<Connection<Ws>>(self, Ws(beast::tcp_stream(std::move(socket))))->Run();
        }
        // Accepts the next client without waiting for this one's handshake or upgrade.
        self->Accept();
    });
}

TestWebSocketServer::TestWebSocketServer() : TestWebSocketServer(Options{}) {}

TestWebSocketServer::TestWebSocketServer(Options options)
    : impl_(std::make_unique<Impl>(std::move(options))) {
    if (!impl_->options.certificatePem.empty()) {
        impl_->tls.emplace(ssl::context::tls_server);
        impl_->tls->use_certificate_chain(net::buffer(impl_->options.certificatePem));
        impl_->tls->use_private_key(net::buffer(impl_->options.privateKeyPem), ssl::context::pem);
    }
    // Port 0 lets the system pick a free port, so servers in the same or parallel runs do not
    // collide; Port reads the choice back.
    const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.set_option(net::socket_base::reuse_address(true));
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    // The first accept must be pending before the thread starts, or run() would find no work and
    // return at once.
    impl_->Accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->context.run(); });
}

TestWebSocketServer::~TestWebSocketServer() {
    // Makes run() return without waiting for pending operations; after the join no handler can run
    // any more.
    impl_->context.stop();
    impl_->thread.join();
}

uint16_t TestWebSocketServer::Port() const {
    return impl_->acceptor.local_endpoint().port();
}

std::string TestWebSocketServer::Url(const std::string& host, const std::string& path) const {
    return std::string(impl_->tls ? "wss://" : "ws://") + host + ":" + std::to_string(Port()) + path;
}

std::size_t TestWebSocketServer::ConnectionCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->connections.size();
}

std::size_t TestWebSocketServer::OpenConnectionCount() const {
    std::lock_guard lock(impl_->mutex);
    std::size_t open = 0;
    for (const auto& connection : impl_->connections) {
        open += connection->open ? 1 : 0;
    }
    return open;
}

std::vector<std::string> TestWebSocketServer::Received(std::size_t connection) const {
    std::lock_guard lock(impl_->mutex);
    // A number not handed out yet yields an empty result, which lets a test poll before the
    // connection exists.
    return connection < impl_->connections.size() ? impl_->connections[connection]->received
                                                  : std::vector<std::string>{};
}

std::vector<std::string> TestWebSocketServer::AllReceived() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->all;
}

std::string TestWebSocketServer::RequestCookie(std::size_t connection) const {
    std::lock_guard lock(impl_->mutex);
    return connection < impl_->connections.size() ? impl_->connections[connection]->cookie : std::string();
}

std::string TestWebSocketServer::RequestTarget(std::size_t connection) const {
    std::lock_guard lock(impl_->mutex);
    return connection < impl_->connections.size() ? impl_->connections[connection]->target : std::string();
}

namespace {
// The client sees its upgrade answer before the server's accept handler has registered
// the connection, so a test that acts on "connected" waits here (bounded) for it.
std::shared_ptr<ConnectionBase> At(TestWebSocketServer::Impl& impl, std::size_t connection) {
    std::unique_lock lock(impl.mutex);
    impl.registered.wait_for(lock, std::chrono::seconds(10),
                             [&] { return connection < impl.connections.size(); });
    // Returns an owning pointer, so the caller can use the connection after the lock is gone. It
    // is null after ten seconds without that connection, and the callers then do nothing.
    return connection < impl.connections.size() ? impl.connections[connection] : nullptr;
}
}  // namespace

void TestWebSocketServer::Send(std::size_t connection, const std::string& text) {
    if (auto target = At(*impl_, connection)) {
        target->Send(text, false);
    }
}

void TestWebSocketServer::SendBinary(std::size_t connection, const std::string& bytes) {
    if (auto target = At(*impl_, connection)) {
        target->Send(bytes, true);
    }
}

void TestWebSocketServer::Drop(std::size_t connection) {
    if (auto target = At(*impl_, connection)) {
        target->Drop();
    }
}

void TestWebSocketServer::CloseGracefully(std::size_t connection) {
    if (auto target = At(*impl_, connection)) {
        target->CloseGracefully();
    }
}

}  // namespace Korvell::Networking::Testing
