/*
 * Runs a server on its own thread and gives tests blocking HTTP calls and websocket clients to
 * talk to it. The websocket handlers run on the test's thread, and only while the ClientLoop is
 * being run, as Next, Expect and the WsClient destructor do. A frame is a name, an optional "#"
 * with a JSON body, and a line feed. Read puts incoming frames in the inbox, and Next moves them
 * on to the seen list that Expect prints when it fails. Clients sharing a loop progress together,
 * and the loop must outlive them.
 */
#include "apps/devserver/server/DevServerTestKit.h"

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

namespace Korvell::DevServer::Testing {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// Port 0 makes the system pick a free port, so tests must ask TestServer for the real one. The
// fixed seed keeps runs repeatable. Tests that need other values change the returned copy before
// starting the server.
ServerOptions FastOptions() {
    ServerOptions options;
    options.port = 0;
    options.quiet = true;
    options.seed = 7;
    options.timeScale = 0.01;
    options.turnTime = 15;
    options.startTime = 3;
    options.gameTime = 300;
    options.seatWait = 60;
    options.reconnectWait = 30;
    options.botDelay = 1;
    options.moveAckWait = 5;
    return options;
}

TestServer::TestServer(ServerOptions options) : TestServer(std::move(options), RegisteredGames) {}

// Start runs on the calling thread before Run gets its own, so its outcome is known when the
// constructor returns. A constructor cannot use the ASSERT macros, so a failed start is recorded
// as a test failure and construction goes on.
TestServer::TestServer(ServerOptions options, const GameList& games) : server_(std::move(options), games) {
    std::string error;
    if (!server_.Start(&error))
        ADD_FAILURE() << "server did not start: " << error;
    // The thread captures this, so the object has to stay at its address until the destructor has
    // joined.
    thread_ = std::thread([this] { server_.Run(); });
}

TestServer::~TestServer() {
    // Stop must come before join, which waits for Run to return. Leaving out the join would
    // terminate the process, because a joinable std::thread may not be destroyed.
    server_.Stop();
    thread_.join();
}

// Text that does not parse fails the test and yields a JSON null, on which a later key lookup
// throws.
boost::json::value HttpReply::Json() const {
    boost::system::error_code ec;
    auto value = boost::json::parse(body, ec);
    EXPECT_FALSE(ec) << "not JSON: " << body;
    return value;
}

// Opens a new connection for each call and throws if connecting, writing or reading fails. No time
// limit is set, so a request the server leaves unanswered blocks the caller.
HttpReply HttpRequest(std::uint16_t port, const std::string& method, const std::string& target,
                      const std::string& body, const std::map<std::string, std::string>& headers) {
    net::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    http::request<http::string_body> request{http::string_to_verb(method), target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    for (const auto& [key, value] : headers) request.set(key, value);
    request.body() = body;
    // Derives Content-Length from the body, so it has to follow the assignment of the body.
    request.prepare_payload();
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    HttpReply reply;
    reply.status = static_cast<int>(response.result_int());
    reply.body = response.body();
    // A header that occurs more than once keeps only its last value in the map.
    for (const auto& field : response)
        reply.headers[std::string(field.name_string())] = std::string(field.value());
    boost::system::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    return reply;
}

// A frame without a body reads as an empty object, so callers can treat it like the others.
boost::json::value Frame::Json() const {
    boost::system::error_code ec;
    auto value = boost::json::parse(body.empty() ? std::string("{}") : body, ec);
    EXPECT_FALSE(ec) << name << " body not JSON: " << body;
    return value;
}

struct ClientLoop::Impl {
    net::io_context io;
};

ClientLoop::ClientLoop() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
ClientLoop::~ClientLoop() = default;

// Runs at most one handler and tells whether one ran within the limit. An io_context stops once it
// has no work left, and without the restart each later call would return at once without running
// anything.
bool ClientLoop::RunOne(std::chrono::milliseconds limit) {
    if (impl_->io.stopped())
        impl_->io.restart();
    return impl_->io.run_one_for(limit) > 0;
}

// Shared ownership keeps the stream and buffers alive while an operation is pending: each handler
// holds a reference, even after the WsClient has let go of its own.
struct WsClient::State : std::enable_shared_from_this<WsClient::State> {
    explicit State(net::io_context& io) : ws(io) {}
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<Frame> inbox;
    std::vector<Frame> seen;
    // The front string is the memory a running write reads from, so it stays in place until that
    // write completes. Appending to a deque does not move it.
    std::deque<std::string> outbox;
    bool writing = false;
    bool closed = false;
    std::string setCookie;

    // Keeps one read pending by starting the next from the handler. An error of any kind marks the
    // connection closed and ends the chain.
    void Read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                self->closed = true;
                return;
            }
            std::string text = beast::buffers_to_string(self->buffer.data());
            // Beast appends to the buffer, so without this the next message would arrive glued to
            // the previous one.
            self->buffer.consume(self->buffer.size());
            EXPECT_TRUE(!text.empty() && text.back() == '\n') << "frame without line feed: " << text;
            while (!text.empty() && text.back() == '\n') text.pop_back();
            // Only the first "#" separates: "error#{"message":"a#b"}" gives the name "error" and
            // keeps the second "#" in the body. Without a "#" the whole text is the name.
            const auto hash = text.find('#');
            Frame frame{text.substr(0, hash),
                        hash == std::string::npos ? std::string() : text.substr(hash + 1)};
            self->inbox.push_back(std::move(frame));
            self->Read();
        });
    }

    // A websocket stream allows one write at a time. Of two frames sent in a row, the first starts
    // writing and the second waits in the outbox until the first one's handler pops it and calls
    // Write again.
    void Write() {
        if (writing || outbox.empty() || closed)
            return;
        writing = true;
        ws.text(true);
        ws.async_write(net::buffer(outbox.front()),
                       [self = shared_from_this()](beast::error_code ec, std::size_t) {
                           self->writing = false;
                           self->outbox.pop_front();
                           if (ec) {
                               self->closed = true;
                               return;
                           }
                           self->Write();
                       });
    }
};

WsClient::WsClient(ClientLoop& loop, std::uint16_t port, const std::string& gameIdCookie,
                   const std::string& path)
    : loop_(loop), state_(std::make_shared<State>(loop.impl().io)) {
    auto& ws = state_->ws;
    beast::get_lowest_layer(ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    // The decorator edits the upgrade request, so it must be set before the handshake. It copies
    // the cookie because the stream keeps it.
    ws.set_option(websocket::stream_base::decorator([gameIdCookie](websocket::request_type& request) {
        if (!gameIdCookie.empty())
            request.set(http::field::cookie, "gameId=" + gameIdCookie);
    }));
    websocket::response_type response;
    ws.handshake(response, "127.0.0.1", path);
    state_->setCookie = std::string(response[http::field::set_cookie]);
    // Reading starts after the handshake, which throws if the upgrade is refused.
    state_->Read();
}

// Closing the socket makes pending operations finish with an error, and their handlers then drop
// their references. A count of one means only this client still holds the state; the wait is
// capped at 200 ms.
WsClient::~WsClient() {
    CloseSocket();
    // Let the cancelled read finish so the state is released.
    loop_.RunUntil([this] { return state_.use_count() == 1; }, std::chrono::milliseconds(200));
}

// Cuts the TCP connection without a websocket close frame, so the server sees a lost connection.
// The closed flag changes only when the loop runs the failed read.
void WsClient::CloseSocket() {
    boost::system::error_code ignored;
    beast::get_lowest_layer(state_->ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(state_->ws).socket().close(ignored);
}

void WsClient::Send(const std::string& frame) {
    state_->outbox.push_back(frame + "\n");
    state_->Write();
}

// Frames already queued are handed out even after the connection has closed. With an empty inbox,
// a close ends the wait early.
std::optional<Frame> WsClient::Next(std::chrono::milliseconds limit) {
    loop_.RunUntil([this] { return !state_->inbox.empty() || state_->closed; }, limit);
    if (state_->inbox.empty())
        return std::nullopt;
    Frame frame = std::move(state_->inbox.front());
    state_->inbox.pop_front();
    state_->seen.push_back(frame);
    return frame;
}

// The limit covers the whole search: with 1000 ms, an unrelated frame after 300 ms leaves 700 ms.
// Frames passed over are consumed, so expecting them afterwards fails.
Frame WsClient::Expect(const std::string& name, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        auto frame = left.count() > 0 ? Next(left) : std::nullopt;
        if (!frame) {
            std::string names;
            for (const auto& f : state_->seen)
                names += f.name == "result" || f.name == "error" ? f.name + f.body + " " : f.name + " ";
            ADD_FAILURE() << "no \"" << name << "\" frame arrived; seen: " << names;
            // The failure does not stop the test; the caller gets an empty frame, whose Json is an
            // empty object.
            return {};
        }
        if (frame->name == name)
            return *frame;
    }
}

bool WsClient::Closed() const {
    return state_->closed;
}

const std::vector<Frame>& WsClient::Seen() const {
    return state_->seen;
}

const std::string& WsClient::SetCookieHeader() const {
    return state_->setCookie;
}

// Returns 0 if the upgrade succeeds, otherwise the HTTP status of the answer. The error code
// overload keeps a refusal from throwing.
int RefusedUpgradeStatus(std::uint16_t port, const std::string& path) {
    net::io_context io;
    websocket::stream<beast::tcp_stream> ws(io);
    beast::get_lowest_layer(ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    websocket::response_type response;
    beast::error_code ec;
    ws.handshake(response, "127.0.0.1", path, ec);
    return ec ? static_cast<int>(response.result_int()) : 0;
}

std::string ConnectFrame(const std::string& gameId, const std::string& player, const std::string& gameType,
                         int players, const std::string& authToken) {
    boost::json::object body;
    body["authToken"] = authToken;
    body["gameId"] = gameId;
    body["gametype"] = gameType;
    // Derived from the name, "ann" giving "u-ann", exactly as in ReconnectFrame, so both frames
    // present the same user.
    body["userId"] = "u-" + player;
    body["playerName"] = player;
    body["betAmount"] = 2;
    body["winAmount"] = 3;
    body["playerMode"] = players;
    body["nodeIP"] = "ws://127.0.0.1/ludo";
    return "con#" + boost::json::serialize(body);
}

// Like ConnectFrame it leaves out the line feed, which Send adds. This frame carries no authToken.
std::string ReconnectFrame(const std::string& gameId, const std::string& player) {
    boost::json::object body;
    body["gameId"] = gameId;
    body["turnId"] = 0;
    body["roundId"] = 0;
    body["playerName"] = player;
    body["activePlayer"] = "";
    body["deviceId"] = "d1";
    body["userId"] = "u-" + player;
    return "rcon#" + boost::json::serialize(body);
}

}  // namespace Korvell::DevServer::Testing
