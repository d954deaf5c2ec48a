// Inbound frames per second from the socket to IOListener::ReadMessage on the main
// thread, against a bare Beast read loop of the same frames from the same server in
// the same run; and the CPU a connected, idle channel with its heartbeat costs.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/MainThreadQueue.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using namespace Korvell::Networking::Websockets;

constexpr int kFramesPerBurst = 2000;
const std::string kFrame =  // shorter than 126 bytes: one-byte length in the frame header
    R"(turnchange#{"activePlayer":"player_2","turnTime":15,"seats":[1,2,3,4],"roundId":"R-000123456789"})";
static_assert(
    sizeof(
        R"(turnchange#{"activePlayer":"player_2","turnTime":15,"seats":[1,2,3,4],"roundId":"R-000123456789"})") <=
    126);

// Answers "go:N" with N frames and "G#" with "G#", on a thread of its own. Every
// operation is asynchronous, so stopping is closing the acceptor and the open
// connections on that thread: their pending operations end, the context runs out of
// work and the thread returns (a blocking accept would never see the close).
class BurstServer {
  public:
    BurstServer() : acceptor_(context_, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0)) {
        Accept();
        thread_ = std::thread([this] { context_.run(); });
    }
    ~BurstServer() {
        net::post(context_, [this] {
            beast::error_code ignored;
            acceptor_.close(ignored);
            for (const auto& weak : connections_) {
                if (const auto connection = weak.lock()) {
                    connection->Close();
                }
            }
        });
        thread_.join();
    }
    BurstServer(const BurstServer&) = delete;
    BurstServer& operator=(const BurstServer&) = delete;

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/"; }
    unsigned short Port() const { return port_; }

  private:
    class Connection : public std::enable_shared_from_this<Connection> {
      public:
        explicit Connection(tcp::socket socket) : ws_(std::move(socket)) {}

        void Start() {
            ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
                if (!ec) {
                    self->ws_.text(true);
                    self->Read();
                }
            });
        }

        void Close() {
            beast::error_code ignored;
            ws_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
            ws_.next_layer().close(ignored);
        }

      private:
        void Read() {
            buffer_.clear();
            ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (!ec) {
                    self->Answer();
                }
            });
        }

        void Answer() {
            const auto text = beast::buffers_to_string(buffer_.data());
            const auto next = [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (!ec) {
                    self->Read();
                }
            };
            if (text.rfind("go:", 0) == 0) {
                // All frames in one socket write (unmasked server frames, encoded once),
                // so that the reading side is what is measured.
                const int count = std::stoi(text.substr(3));
                out_.clear();
                out_.reserve(static_cast<std::size_t>(count) * (kFrame.size() + 2));
                for (int i = 0; i < count; ++i) {
                    out_ += static_cast<char>(0x81);  // FIN + text
                    out_ += static_cast<char>(kFrame.size());
                    out_ += kFrame;
                }
                net::async_write(ws_.next_layer(), net::buffer(out_), next);
            } else if (text.rfind("G#", 0) == 0) {
                out_ = "G#";
                ws_.async_write(net::buffer(out_), next);
            } else {
                Read();
            }
        }

        websocket::stream<tcp::socket> ws_;
        beast::flat_buffer buffer_;
        std::string out_;  // the answer being written
    };

    void Accept() {
        acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) {
                return;  // closed: the server is stopping
            }
            auto connection = std::make_shared<Connection>(std::move(socket));
            connections_.push_back(connection);
            connection->Start();
            Accept();
        });
    }

    net::io_context context_;
    tcp::acceptor acceptor_;
    const unsigned short port_ = acceptor_.local_endpoint().port();
    std::vector<std::weak_ptr<Connection>> connections_;  // server thread only
    std::thread thread_;
};

BurstServer& Server() {
    static BurstServer server;
    return server;
}

void BM_BareBeastReadLoop(benchmark::State& state) {
    net::io_context context;
    tcp::socket socket(context);
    socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), Server().Port()));
    websocket::stream<tcp::socket> ws(std::move(socket));
    ws.handshake("127.0.0.1", "/");
    ws.text(true);
    beast::flat_buffer buffer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        ws.write(net::buffer("go:" + std::to_string(kFramesPerBurst)));
        for (int i = 0; i < kFramesPerBurst; ++i) {
            ws.read(buffer);
            auto text = beast::buffers_to_string(buffer.data());  // the channel hands out a string too
            bytes += text.size();
            benchmark::DoNotOptimize(text);
            buffer.consume(buffer.size());
        }
    }
    ws.close(websocket::close_code::normal);
    state.SetItemsProcessed(state.iterations() * kFramesPerBurst);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// The same frames through Beast's asynchronous read loop on an io_context thread of its
// own (the shape every non-blocking client has), counted where they are read.
void BM_BareBeastAsyncReadLoop(benchmark::State& state) {
    net::io_context context;
    auto work = net::make_work_guard(context);
    websocket::stream<beast::tcp_stream> ws(net::make_strand(context));
    beast::get_lowest_layer(ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), Server().Port()));
    ws.handshake("127.0.0.1", "/");
    ws.text(true);
    std::atomic<long> received{0};
    beast::flat_buffer buffer;
    std::function<void()> read = [&] {
        ws.async_read(buffer, [&](beast::error_code ec, std::size_t) {
            if (ec) {
                return;
            }
            auto text = beast::buffers_to_string(buffer.data());
            benchmark::DoNotOptimize(text);
            buffer.consume(buffer.size());
            ++received;
            read();
        });
    };
    read();
    std::thread runner([&] { context.run(); });
    long expected = 0;
    for (auto _ : state) {
        expected += kFramesPerBurst;
        net::post(ws.get_executor(), [&] {
            static std::string go;
            go = "go:" + std::to_string(kFramesPerBurst);
            ws.write(net::buffer(go));
        });
        while (received < expected) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    net::post(ws.get_executor(), [&] {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    });
    work.reset();
    runner.join();
    state.SetItemsProcessed(state.iterations() * kFramesPerBurst);
}

class CountingListener : public IOListener {
  public:
    void ChannelDisconnected() override {}
    void ConnectionFailure(bool) override {}
    void ReadMessage(const std::string& message) override {
        if (message.rfind("G#", 0) == 0) {
            ConnectionManager::Instance().ResetHeartBeatBy(name);
            return;
        }
        ++received;
    }
    void ChannelConnected() override {
        connected = true;
        ConnectionManager::Instance().GetIOHandler(name)->WritableInfo("set", true);
    }
    void NumberofHBFail(int32_t) override {}
    void CookieReceived(const HttpCookies&) override {}

    std::string name;
    std::atomic<bool> connected{false};
    std::atomic<long> received{0};  // written on the main thread only
};

// Plays the frame loop until `done` holds: drains the event queue, and naps 100 us
// when it was empty (a frame loop never spins; a nap lets a burst gather).
template <class Done>
void PumpMainThread(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        if (Korvell::Engine::MainThreadQueue::Drain() == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
}

std::shared_ptr<CountingListener> OpenChannel(const std::string& name) {
    auto listener = std::make_shared<CountingListener>();
    listener->name = name;
    Configuration config;
    config.webSocketURL = Server().Url();
    ConnectionManager::Instance().CreateConnection(config, listener, name);
    PumpMainThread([&] { return listener->connected.load(); });
    return listener;
}

void CloseEverything() {
    ThreadMonitors::Instance().ShutDownAll();
    ConnectionManager::Instance().CloseAllConnections();
    Korvell::Engine::MainThreadQueue::Drain();
}

void BM_ChannelToReadMessage(benchmark::State& state) {
    auto listener = OpenChannel("bench-read");
    long expected = 0;
    for (auto _ : state) {
        expected += kFramesPerBurst;
        ConnectionManager::Instance().WriteInitialDataOn("bench-read",
                                                         "go:" + std::to_string(kFramesPerBurst));
        PumpMainThread([&] { return listener->received >= expected; });
    }
    CloseEverything();
    state.SetItemsProcessed(state.iterations() * kFramesPerBurst);
}

// One connected channel with its heartbeat (5 s period, answered) while the main thread
// runs a 60 Hz frame loop that only drains events: the CPU it takes over a few seconds.
void BM_IdleConnectedChannelCpu(benchmark::State& state) {
    auto listener = OpenChannel("bench-idle");
    const auto cpuNow = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    };
    double cpuMs = 0;
    double wallMs = 0;
    for (auto _ : state) {
        const double cpuStart = cpuNow();
        const auto wallStart = std::chrono::steady_clock::now();
        const auto end = wallStart + std::chrono::seconds(state.range(0));
        while (std::chrono::steady_clock::now() < end) {
            Korvell::Engine::MainThreadQueue::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        cpuMs += cpuNow() - cpuStart;
        wallMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    }
    CloseEverything();
    state.counters["cpu_ms"] = cpuMs;
    state.counters["cpu_percent"] = wallMs > 0 ? 100.0 * cpuMs / wallMs : 0;
}

}  // namespace

BENCHMARK(BM_BareBeastReadLoop)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_BareBeastAsyncReadLoop)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ChannelToReadMessage)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_IdleConnectedChannelCpu)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reports the channel's rate against the asynchronous bare loop as the channel row's
// "x_bare_async_read" counter, and against both bare loops after the run. Target: at least
// 0.5 of the asynchronous loop, the like-for-like baseline (what Beast itself costs in
// a non-blocking client); the blocking loop is printed for reference.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    class RatioReporter : public benchmark::ConsoleReporter {
      public:
        void ReportRuns(const std::vector<Run>& runs) override {
            std::vector<Run> shown = runs;
            for (auto& run : shown) {
                const auto items = run.counters.find("items_per_second");
                if (items == run.counters.end()) {
                    continue;
                }
                const auto name = run.benchmark_name();
                if (name.rfind("BM_BareBeastReadLoop", 0) == 0) {
                    blocking = items->second.value;
                } else if (name.rfind("BM_BareBeastAsyncReadLoop", 0) == 0) {
                    async = items->second.value;
                } else if (name.rfind("BM_ChannelToReadMessage", 0) == 0) {
                    channel = items->second.value;
                    // The ratio as a counter of the channel's row (the bare loops run first).
                    if (async > 0) {
                        run.counters["x_bare_async_read"] = channel / async;
                    }
                }
            }
            ConsoleReporter::ReportRuns(shown);
        }
        double blocking = 0;
        double async = 0;
        double channel = 0;
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.channel > 0 && reporter.async > 0) {
        std::printf("channel / bare asynchronous Beast read loop: %.2f (target >= 0.5)\n",
                    reporter.channel / reporter.async);
    }
    if (reporter.channel > 0 && reporter.blocking > 0) {
        std::printf("channel / bare blocking Beast read loop: %.2f\n", reporter.channel / reporter.blocking);
    }
    benchmark::Shutdown();
    return 0;
}
