// One server frame from GameListener::ReadMessage through handler, service and command
// queue to the dispatched game-manager call, outside any busy window, against reading the
// same body with Boost.JSON alone; and the memory a command holds while it waits in a
// busy window.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <boost/json/parse.hpp>

#include "common/debugger/Debug.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "session/channel/GameAttachment.h"
#include "games/ludo/session/GameListener.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "session/services/MainThreadGateway.h"

// The counting operator new/delete below replace the global ones on purpose; GCC reads the
// std::free of our own allocation as a mismatch once they are inlined into allocators.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

// Usable bytes of the blocks now allocated through the operators below. It is atomic because any
// thread may allocate, and constant-initialized, so it is ready before the dynamic initializers of
// other globals allocate.
std::atomic<long long> gLiveBytes{0};

}  // namespace

void* operator new(std::size_t size) {
    // malloc(0) may return null, which would be taken for exhausted memory here, so an empty
    // request asks for one byte.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    // Counts the block's real usable size, not the requested one. The delete can then ask for the
    // same figure again, and no size has to be stored beside the block.
    gLiveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    // Deleting null is legal and must leave the count alone.
    if (p) {
        // The size has to be read before the free, as the pointer may not be queried afterwards.
        gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}
// The size passed in is ignored: it is the requested one, and subtracting it would not balance
// what new added.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using namespace Korvell::Games::Ludo;

// Used by itself for the parse figures and inside kFrame for the pipeline, so both sides of the
// ratio handle the same body.
const std::string kBody =
    R"({"activePlayer":"alice","gameId":"G1","turnId":17,"rolledNumber":6,"movablePawns":[)"
    R"({"id":0,"currentIndex":12,"targetIndex":18,"score":40,"color":"blue","isSafe":false},)"
    R"({"id":1,"currentIndex":-1,"targetIndex":0,"score":0,"color":"blue","isSafe":true},)"
    R"({"id":2,"currentIndex":30,"targetIndex":36,"score":90,"color":"blue","isSafe":false},)"
    R"({"id":3,"currentIndex":50,"targetIndex":56,"score":120,"color":"blue","isSafe":false}]})";
// Must stay below kBody: globals in one source file are initialized in order of definition, and
// this one copies the other.
const std::string kFrame = "diceRolled#" + kBody;

class CountingManager : public ILudoGameManager {
  public:
    long long dice = 0;
    void SetConnected(float, Table&) override {}
    void SetGameConfigData(const ConnectAckData&) override {}
    void ArrangeSeatsOnTable(Table&) override {}
    void StartGame(Table&, bool) override {}
    void TurnChange(Table&, const TurnChangeBroadcastData&) override {}
    // Adds one per roll above zero, not the number rolled: the 6 in kFrame counts as 1, so the
    // total can be compared with the number of frames.
    void DiceRolled(const DiceRolledBroadcastData& data) override { dice += data.rolledNumber > 0; }
    void PawnMoved(const PawnMovedBroadcastData&) override {}
    void SeatCancel(Table&, const std::string&, bool, PawnType) override {}
    void ClosePlayer(Table&, const std::string&, bool) override {}
    void SetRconData(Table&, const RConAckData&) override {}
    void SetResult(Table&, const ResultBroadcastData&) override {}
    void ReceiveChatMessage(Table&, const SendOrReceiveMessage&) override {}
    void OnPlayerDisconnected(Table&, const std::string&) override {}
    void FraudOnGame(Table&, const FraudBroadcastData&) override {}
    void OnNetworkStrengthUpdated(int32_t) override {}
    void OnReFailed() override {}
    void OnNodeMisMatch() override {}
    void ChannelDisconnected() override {}
    void ShowGameStartTimer(Table&, int32_t, bool) override {}
    void ShowGameTimer(Table&, int32_t, bool) override {}
    void UpdateTurnTimer(float, int32_t) override {}
};

// Sets up the process-wide container and gateway for one listener and undoes it on destruction.
// Two of these must not be alive at once, because they would share and then clear the same
// globals.
struct Session {
    std::shared_ptr<CountingManager> manager = std::make_shared<CountingManager>();
    std::shared_ptr<GameListener> listener;

    Session() {
        // The dispatcher's work is running the action: done at once here.
        Korvell::Session::MainThreadGateway::SetBackend(
            {[](Korvell::Session::MainThreadGateway::Action action) { action(); }, [] {}});
        auto& container = ApplicationContainer::Instance();
        container.SetGameManager(manager);
        Table table;
        table.isRealTable = true;
        // The same game id as in kBody and in the start frame used by the memory benchmark.
        table.gameDefinition.gameId = "G1";
        table.gameDefinition.gameType = "speed_regular";
        table.gamePlayer.playerName = "alice";
        // The name returned here reaches the listener through the attachment, so the handlers have
        // to be initialized before the listener is made.
        const std::string name = container.InitializeHandlers(table);
        auto attachment = std::make_shared<Korvell::Session::GameAttachment>();
        attachment->identifier = name;
        listener = std::make_shared<GameListener>(attachment, table.gameDefinition);
    }
    // The container and the gateway outlive this object, so they are reset by hand. Game data is
    // cleared first, while the manager and the backend are still in place.
    ~Session() {
        ApplicationContainer::Instance().ClearGameData();
        ApplicationContainer::Instance().SetGameManager(nullptr);
        Korvell::Session::MainThreadGateway::SetBackend({});
    }
};

// Takes its own average over a fixed 20000 parses because the ratio is needed inside another
// benchmark. Each value is destroyed within its round, so releasing it is part of the time.
double ParseAloneNsPerOp() {
    constexpr int kRuns = 20000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        auto value = boost::json::parse(kBody);
        benchmark::DoNotOptimize(value);
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void BM_ParseBodyAlone(benchmark::State& state) {
    for (auto _ : state) {
        auto value = boost::json::parse(kBody);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseBodyAlone);

// Target: ratio_vs_parse >= 0.5 (frames per second through the whole road against
// parses per second of the same body).
void BM_FrameToDispatchedCall(benchmark::State& state) {
    // Logging is switched off so that writing log lines does not count as pipeline time.
    Korvell::Common::Debugger::Debug::SetLogLevel(Korvell::Common::Debugger::LogLevel::None);
    Session session;
    // Has to be finished before the clock below starts, or the parses would be charged to the
    // frames.
    const double parseNs = ParseAloneNsPerOp();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        session.listener->ReadMessage(kFrame);
    }
    const double frameNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    // The backend runs each action in place, so all calls have been made by the time the loop
    // ends. A frame that was dropped or held back leaves the count short, and the timing would
    // then describe less than the whole road.
    if (session.manager->dice != static_cast<long long>(state.iterations())) {
        state.SkipWithError("not every frame reached the game manager");
    }
    state.SetItemsProcessed(state.iterations());
    // Frames per second over parses per second is the inverse ratio of the times: 2000 ns per
    // parse and 4000 ns per frame give 0.5.
    state.counters["ratio_vs_parse"] = parseNs / frameNs;
}
BENCHMARK(BM_FrameToDispatchedCall);

// Bytes held per command waiting in a busy window (command, body, queue entry).
void BM_MemoryPerQueuedCommand(benchmark::State& state) {
    Korvell::Common::Debugger::Debug::SetLogLevel(Korvell::Common::Debugger::LogLevel::None);
    constexpr int kCommands = 1000;
    double perCommand = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new session for each iteration, so that commands held in the previous one do not add
        // to the count checked below.
        Session session;
        session.listener->ReadMessage(R"(start#{"gameId":"G1","gameTime":0})");  // opens a window
        state.ResumeTiming();
        // Read after the window is open, so the session and the start frame are not charged to the
        // commands.
        const long long before = gLiveBytes.load();
        for (int i = 0; i < kCommands; ++i) {
            session.listener->ReadMessage(kFrame);
        }
        // Growth in live bytes shared among the commands: 600000 more bytes for 1000 commands
        // would give 600. Temporaries already freed cancel out, and the counter reports the last
        // iteration's value.
        perCommand = static_cast<double>(gLiveBytes.load() - before) / kCommands;
        state.PauseTiming();
        // All 1000 must still be waiting. Any command that had already run would have made the
        // average too low.
        if (ApplicationContainer::Instance().Queue().DelayedCount() != kCommands) {
            state.SkipWithError("commands were not held by the window");
        }
        state.ResumeTiming();
    }
    state.counters["bytes_per_queued_command"] = perCommand;
}
// The iteration count is fixed because the result is a byte count, which gains nothing from the
// library's search for a long enough run.
BENCHMARK(BM_MemoryPerQueuedCommand)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
