/*
 * Serves one request per connection on a loopback port from a single background thread, with or
 * without TLS. Accept() wraps a new socket in an Exchange, which reads the request, records it,
 * asks the handler for an answer and writes that after the chosen delay. The handler therefore
 * runs on the server's thread, while the test reads the recorded requests from its own thread
 * under a mutex. Destroying the server stops the event loop and joins the thread before the shared
 * state goes away.
 */
#include "networking/support/TestHttpServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <mutex>
#include <optional>
#include <thread>

namespace Korvell::Networking::Testing {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;

// The context is declared before the acceptor because the acceptor is built on it and has to be
// destroyed first. The mutex guards requests, which the server thread fills and the test thread
// reads.
struct TestHttpServer::Impl {
    net::io_context context;
    std::optional<ssl::context> tls;
    tcp::acceptor acceptor{context};
    Handler handler;
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<Request> requests;

    void Accept();
};

namespace {

// Handles one connection, for plain and TLS streams alike. The pending handler holds a shared
// pointer to the object, so it lives as long as an operation is outstanding and closes its socket
// when the last handler is done.
template <class Stream>
struct Exchange : std::enable_shared_from_this<Exchange<Stream>> {
    Exchange(TestHttpServer::Impl* owner, Stream&& socket)
        : server(owner), stream(std::move(socket)), timer(stream.get_executor()) {}

    void Read() {
        http::async_read(stream, buffer, request,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             if (!ec) {
                                 self->Answer();
                             }
                         });
    }

    void Answer() {
        TestHttpServer::Request recorded;
        recorded.method = std::string(request.method_string());
        recorded.target = std::string(request.target());
        recorded.body = request.body();
        for (const auto& field : request) {
            std::string name(field.name_string());
            for (auto& c : name) {
                // The cast to unsigned char is needed because tolower is undefined for negative
                // values other than EOF.
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            recorded.headers[name] = std::string(field.value());
        }
        {
            // Recorded before the answer is produced, so a client that has its response can count
            // on finding the request in Requests(). The lock is released before the handler is
            // called.
            std::lock_guard lock(server->mutex);
            server->requests.push_back(recorded);
        }
        auto answer = server->handler(recorded);
        response.result(answer.status);
        response.version(11);
        response.set(http::field::content_type, "application/json");
        response.body() = answer.body;
        response.keep_alive(false);
        // Sets the content length from the body, so it has to follow the body assignment.
        response.prepare_payload();
        // A timer rather than a sleep keeps the single thread free, so a request delayed by 200 ms
        // does not hold up one that is answered at once.
        timer.expires_after(answer.delay);
        timer.async_wait([self = this->shared_from_this()](beast::error_code) {
            // The write uses the response in place, which is why it is a member kept alive by self
            // and not a local.
            http::async_write(self->stream, self->response, [self](beast::error_code, std::size_t) {
                beast::error_code ignored;
                beast::get_lowest_layer(self->stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
            });
        });
    }

    TestHttpServer::Impl* server;  // outlives every handler: the context is stopped first
    Stream stream;
    net::steady_timer timer;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
};

}  // namespace

// Takes one connection and then calls itself for the next; an accept error ends the chain.
void TestHttpServer::Impl::Accept() {
    acceptor.async_accept(net::make_strand(context), [this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            return;
        }
        if (tls) {
            using Stream = ssl::stream<beast::tcp_stream>;
            auto exchange =
                std::make_shared<Exchange<Stream>>(this, Stream(beast::tcp_stream(std::move(socket)), *tls));
            // If the handshake fails, for instance because the client rejects the certificate, the
            // exchange is dropped and no request is recorded.
            exchange->stream.async_handshake(ssl::stream_base::server, [exchange](beast::error_code error) {
                if (!error) {
                    exchange->Read();
                }
            });
        } else {
            std::make_shared<Exchange<beast::tcp_stream>>(this, beast::tcp_stream(std::move(socket)))->Read();
        }
        Accept();
    });
}

TestHttpServer::TestHttpServer(Handler handler, std::string certificatePem, std::string privateKeyPem)
    : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    if (!certificatePem.empty()) {
        impl_->tls.emplace(ssl::context::tls_server);
        impl_->tls->use_certificate_chain(net::buffer(certificatePem));
        impl_->tls->use_private_key(net::buffer(privateKeyPem), ssl::context::pem);
    }
    // Port 0 lets the system choose a free port, which Port() reads back from the acceptor, so
    // servers can run side by side.
    const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.set_option(net::socket_base::reuse_address(true));
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    // The first accept must be pending before the thread starts, because run() returns at once
    // when there is no work.
    impl_->Accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->context.run(); });
}

TestHttpServer::~TestHttpServer() {
    // Stopping abandons pending timers, so a 10 s delay does not hold up the destructor. The join
    // must finish before impl_ is released, since the thread works on it through a bare pointer.
    impl_->context.stop();
    impl_->thread.join();
}

uint16_t TestHttpServer::Port() const {
    return impl_->acceptor.local_endpoint().port();
}

// The host changes the URL and not the listening address, so a name such as "localhost" has to
// resolve to 127.0.0.1. This lets a test reach one server under different names.
std::string TestHttpServer::Url(const std::string& path, const std::string& host) const {
    return std::string(impl_->tls ? "https://" : "http://") + host + ":" + std::to_string(Port()) + path;
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    // The list is copied under the lock, so the caller's copy stays unchanged while further
    // requests arrive.
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

}  // namespace Korvell::Networking::Testing
