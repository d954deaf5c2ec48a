// The stand-in against a test double of the client: a scripted client that speaks a
// recorded session back (REST, WebSocket, host records) on loopback, either exactly or
// with one outbound field changed, and what the stand-in's verdict then says.
#include "recording/RecordingFile.h"
#include "recording/ReplayScript.h"
#include "recording/ReplayServer.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace Korvell::Recording;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the test goes on with an empty recording and is still reported as failed.
RecordingFile Load(const std::string& name) {
    std::string error;
    auto file = RecordingFile::Load(std::string(KORVELL_RECORDING_FIXTURES) + "/" + name, &error);
    EXPECT_TRUE(file) << error;
    return file ? *file : RecordingFile{};
}

// Gaps pass a thousand times faster than recorded.
ReplayServer::Options Fast(double stallSeconds = 3) {
    ReplayServer::Options options;
    // The start time is copied into the clock, so each server counts from its own zero. 5 ms of
    // real time read as 5 seconds.
    const auto start = std::chrono::steady_clock::now();
    options.clock = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000;
    };
    options.stallSeconds = stallSeconds;
    return options;
}

void ReadTimeout(tcp::socket& socket) {
    timeval tv{5, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

// The scripted client: plays the recording's own side of the session, in its order.
// `change` may rewrite an outbound frame (by its position among them, from 1).
class ScriptedClient {
  public:
    using Change = std::function<std::optional<std::string>(std::size_t position, const std::string& frame)>;

    // Keeps a reference, so the server must outlive the client. An empty change sends the frames
    // as recorded.
    ScriptedClient(ReplayServer& server, Change change) : server_(server), change_(std::move(change)) {}

    // Walks the events in recorded order on the calling thread with blocking calls, so each step
    // finishes before the next begins. What is sent comes from the recording, and what arrives is
    // collected for the test to inspect. Event kinds without a branch here are passed over.
    void Play(const RecordingFile& recording, std::size_t stopAfterOutbound = SIZE_MAX) {
        // The port follows the last colon of the server's authority, so the server must have been
        // started before this runs.
        const auto colon = server_.Authority().rfind(':');
        const auto port = static_cast<unsigned short>(std::stoi(server_.Authority().substr(colon + 1)));
        const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
        std::size_t outbound = 0;
        std::vector<std::string> heartbeats;
        for (const auto& event : recording.events) {
            if (event.e == "rest.request") {
                // Each request uses a connection of its own, closed when this branch ends.
                tcp::socket socket(io_);
                socket.connect(endpoint);
                ReadTimeout(socket);
                http::request<http::string_body> request(http::verb::post, ReplayScript::PathOf(event.Text("url")), 11);
                request.set(http::field::host, server_.Authority());
                request.body() = event.Text("body");
                // Sets the content length from the body, so it has to come after the body is
                // assigned.
                request.prepare_payload();
                http::write(socket, request);
                beast::flat_buffer buffer;
                http::response<http::string_body> response;
                http::read(socket, buffer, response);
                answers.push_back(response.body());
            } else if (event.e == "ws.connect") {
                tcp::socket socket(io_);
                socket.connect(endpoint);
                ReadTimeout(socket);
                // Replaces any earlier stream, which lets a recording with a reconnection go on
                // over a second connection.
                ws_ = std::make_unique<websocket::stream<tcp::socket>>(std::move(socket));
                ws_->handshake(server_.Authority(), ReplayScript::PathOf(event.Text("url")));
            } else if (event.e == "ws.out" && ws_) {
                const std::string text = event.Text("text");
                const auto* hb = event.fields.if_contains("hb");
                // Heartbeats are neither sent nor counted, so the positions given to the change
                // function and the stop limit cover the other outbound frames only. The list
                // serves just to show that a heartbeat has been passed.
                if (hb != nullptr && hb->as_bool()) {
                    heartbeats.push_back(text);
                    continue;
                }
                // Counts before the change function is called, so the first frame has position 1.
                ++outbound;
                const auto changed = change_ ? change_(outbound, text) : std::nullopt;
                ws_->text(true);
                // The text with its newline is a temporary that lives until the end of this
                // statement. That is enough because the write is synchronous; an asynchronous one
                // would need a stored string.
                ws_->write(asio::buffer(changed.value_or(text) + "\n"));
                if (outbound >= stopAfterOutbound) {
                    return;
                }
            } else if (event.e == "ws.in" && ws_) {
                const std::string text = event.Text("text");
                // Once a heartbeat has been skipped, recorded frames starting with g# are skipped
                // too. Reading for one would wait for an answer to something never sent, or take
                // the next real frame in its place.
                if (!heartbeats.empty() && text.rfind("g#", 0) == 0) {
                    continue;  // the recorded answer to a heartbeat this client does not send
                }
                beast::flat_buffer buffer;
                beast::error_code ec;
                // One read for each recorded inbound frame keeps both sides in step. An error ends
                // the session quietly here and leaves the judgement to the server's verdict.
                ws_->read(buffer, ec);
                if (ec) {
                    return;
                }
                inbound.push_back(beast::buffers_to_string(buffer.data()));
            } else if (event.e == "ws.closed" && ws_) {
                beast::flat_buffer buffer;
                beast::error_code ec;
                ws_->read(buffer, ec);  // the stand-in drops the connection here
                // With no stream, later frame events are ignored until the next ws.connect.
                ws_.reset();
            } else if (event.e == "host") {
                // Host records do not travel over the network; they are handed straight to the
                // server object.
                server_.ObserveHostRecord(event.Text("record"));
            }
        }
    }

    std::vector<std::string> inbound;
    std::vector<std::string> answers;

  private:
    ReplayServer& server_;
    Change change_;
    // Declared before the stream so that it is destroyed after it, since a socket must not outlive
    // its context. It is never run, because all operations here are synchronous.
    asio::io_context io_;
    std::unique_ptr<websocket::stream<tcp::socket>> ws_;
};

struct Seen {
    std::vector<std::string> inbound;
    std::vector<std::string> answers;
};

// Plays one recording from start to verdict. The server starts first because the client needs its
// port. After the client is through, the server gets up to 10 seconds to be done, and Finish is
// called either way, so a client that stopped early still produces a verdict. The optional last
// step copies out what the client received before it goes away.
ReplayServer::Verdict Replay(const RecordingFile& recording, ScriptedClient::Change change,
                             std::size_t stopAfterOutbound = SIZE_MAX, Seen* seen = nullptr,
                             double stallSeconds = 3) {
    ReplayServer server(ReplayScript::From(recording), Fast(stallSeconds));
    std::string error;
    EXPECT_TRUE(server.Start(&error)) << error;
    ScriptedClient client(server, std::move(change));
    client.Play(recording, stopAfterOutbound);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.Done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (seen != nullptr) {
        *seen = {client.inbound, client.answers};
    }
    return server.Finish();
}

TEST(ReplayServer, AClientThatSaysWhatWasRecordedGetsWhatWasRecorded) {
    const auto recording = Load("ludo-2-players.jsonl");
    Seen seen;
    const auto verdict = Replay(recording, nullptr, SIZE_MAX, &seen);
    EXPECT_FALSE(verdict.diverged) << verdict.text;
    EXPECT_NE(verdict.text.find("no divergence"), std::string::npos);
    // The answers point the client at the stand-in, not at the recorded server.
    const auto recorded = ReplayScript::From(recording).authorities;
    // The next checks use the first authority and the first answer, so the fixture must hold
    // exactly one of each.
    ASSERT_EQ(recorded.size(), 1u);
    ASSERT_EQ(seen.answers.size(), 1u);
    EXPECT_EQ(seen.answers[0].find(recorded[0]), std::string::npos) << seen.answers[0];
    EXPECT_NE(seen.answers[0].find("ws://127.0.0.1:"), std::string::npos) << seen.answers[0];
    ASSERT_FALSE(seen.inbound.empty());
    // The last frame received must start with result#, so the session really ran to its end.
    EXPECT_EQ(seen.inbound.back().rfind("result#", 0), 0u) << seen.inbound.back();
}

TEST(ReplayServer, AReconnectionIsReplayedOnASecondConnection) {
    const auto verdict = Replay(Load("ludo-reconnection.jsonl"), nullptr);
    EXPECT_FALSE(verdict.diverged) << verdict.text;
    EXPECT_NE(verdict.text.find("2 connections"), std::string::npos) << verdict.text;
}

TEST(ReplayServer, AChangedOutboundFieldIsReportedAtItsEventWithTheFieldNamed) {
    const auto recording = Load("ludo-2-players.jsonl");
    // The client's second pawn move picks another pawn.
    std::size_t moves = 0;
    std::int64_t changedEvent = 0;
    std::size_t position = 0;
    for (const auto& event : recording.events) {
        // The counter rises only for movePawn# frames because the prefix is tested first; the
        // comparison with 2 then picks out the second move. Its event number is what the verdict
        // must name.
        if (event.e == "ws.out" && event.Text("text").rfind("movePawn#", 0) == 0 && ++moves == 2) {
            changedEvent = event.n;
        }
    }
    ASSERT_GT(changedEvent, 0);
    const auto verdict = Replay(recording, [&](std::size_t, const std::string& frame) -> std::optional<std::string> {
        // Counts pawn moves by itself and ignores the position argument, which counts all outbound
        // frames sent. The same order of tests as above keeps other frames from raising the
        // counter.
        if (frame.rfind("movePawn#", 0) != 0 || ++position != 2) {
            return std::nullopt;
        }
        std::string changed = frame;
        const std::string key = "\"selectedPawn\":";
        const auto digit = changed.find(key) + key.size();
        // Turns a 3 into a 2 and anything else into a 3, so the new digit always differs from the
        // recorded one and the frame keeps its length.
        changed[digit] = changed[digit] == '3' ? '2' : '3';
        return changed;
    });
    EXPECT_TRUE(verdict.diverged);
    // The space after the number keeps event 12 from also matching event 120.
    EXPECT_NE(verdict.text.find("at event " + std::to_string(changedEvent) + " "), std::string::npos) << verdict.text;
    EXPECT_NE(verdict.text.find("field \"selectedPawn\""), std::string::npos) << verdict.text;
    EXPECT_NE(verdict.text.find("\"movePawn\""), std::string::npos) << verdict.text;
}

TEST(ReplayServer, AClientThatStopsEarlyIsReportedAtTheFirstFrameItOwes) {
    const auto recording = Load("ludo-2-players.jsonl");
    // The stand-in waits for the fourth frame until nothing has moved for a while.
    const auto verdict = Replay(recording, nullptr, 3, nullptr, 0.2);
    EXPECT_TRUE(verdict.diverged);
    // The client stops after three outbound frames, so the first one it owes is the fourth.
    EXPECT_NE(verdict.text.find("(outbound frame 4, "), std::string::npos) << verdict.text;
    EXPECT_NE(verdict.text.find("the replay never produced it"), std::string::npos) << verdict.text;
}

}  // namespace
