// Drives the development server's frame routing and Ludo rooms with arbitrary
// frames from up to four peers, interleaved with clock ticks and closed sockets.
// Input: lines; the first byte of a line picks the peer ('1'..'4'); the rest is the
// frame. A line "1~close" closes peer 1's socket, "~tick" runs the earliest timer.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "devserver/rooms/DiceSource.h"
#include "devserver/rooms/RoomHost.h"
#include "devserver/rooms/RoomRegistry.h"
#include "devserver/server/ServerOptions.h"

namespace {

using namespace Korvell::DevServer;

class FakeHost : public RoomHost {
  public:
    void Send(PeerId, std::string frame) override { sent += frame.size(); }
    void Drop(PeerId) override {}
    TimerId Schedule(double seconds, std::function<void()> action) override {
        const TimerId id = ++last;
        timers[id] = {now + seconds, std::move(action)};
        return id;
    }
    void Cancel(TimerId timer) override { timers.erase(timer); }
    double Now() const override { return now; }
    int NextDice() override { return dice.Next(); }
    std::uint64_t Random() override { return dice.Random(); }
    bool WithholdConnectAck() const override { return false; }
    void RoomFinished(std::string_view) override {}
    void Log(std::string_view) override {}

    void Tick() {
        if (timers.empty())
            return;
        auto earliest = timers.begin();
        for (auto it = timers.begin(); it != timers.end(); ++it)
            if (it->second.first < earliest->second.first)
                earliest = it;
        now = std::max(now, earliest->second.first);
        auto action = std::move(earliest->second.second);
        timers.erase(earliest);
        action();
    }

    std::map<TimerId, std::pair<double, std::function<void()>>> timers;
    DiceSource dice{1, {}};
    TimerId last = 0;
    double now = 0;
    std::size_t sent = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ServerOptions options;
    options.bots = 1;
    options.players = 2;
    FakeHost host;
    {
        RoomRegistry rooms(host, options, "127.0.0.1:1");
        std::string_view input(reinterpret_cast<const char*>(data), size);
        int ticks = 0;
        while (!input.empty()) {
            const std::size_t end = input.find('\n');
            std::string_view line = input.substr(0, end);
            input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
            if (line == "~tick") {
                if (++ticks < 2000)
                    host.Tick();
                continue;
            }
            if (line.empty() || line[0] < '1' || line[0] > '4')
                continue;
            const PeerId peer = static_cast<PeerId>(line[0] - '0');
            line.remove_prefix(1);
            if (line == "~close")
                rooms.OnPeerClosed(peer);
            else
                rooms.OnFrame(peer, line);
        }
        // Let the clocks run out: every room must reach an end without help.
        for (int i = 0; i < 5000 && !host.timers.empty(); ++i) host.Tick();
    }
    return 0;
}
