// One inbound Ludo turn change (4 players x 4 pawns) from frame text to record:
// the envelope cut, then the record read. "x_bare_parse" is that time over a bare
// Boost.JSON parse of the same body; "cut_share" is the cut's part of the whole.

#include "common/json/JsonRecord.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "session/envelope/MessageEnvelope.h"

#include <benchmark/benchmark.h>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

namespace J = Korvell::Common::Json;
using Korvell::Games::Ludo::PawnInfo;
using Korvell::Games::Ludo::Player;
using Korvell::Games::Ludo::TurnChangeBroadcastData;
using Korvell::Session::MessageEnvelope;

// The lambda runs on the first call only and its result stays in the static, so the returned
// reference remains valid and both benchmarks work on identical text. They fetch it ahead of their
// timed loops, which keeps the building out of the figures.
const std::string& Frame() {
    static const std::string frame = [] {
        TurnChangeBroadcastData data{"LUDO42", 57, "player#2", 15.0f, 9.5f, {}, 431.25f, false};
        const char* const colours[] = {"blue", "red", "green", "yellow"};
        for (int p = 0; p < 4; ++p) {
            Player player;
            player.playerIndex = p;
            player.playerName = "player#" + std::to_string(p);
            player.remainingSkips = 3;
            player.message = "You missed a turn";
            player.score = 40 + p;
            player.assignedPawnType = colours[p];
            player.winningAmount = 18.9f;
            // The numbers vary with player and pawn so that the records differ: for p = 1 and i =
            // 2 the pawn gets 2, 21, 27, 14, "red" and true.
            for (int i = 0; i < 4; ++i)
                player.pawns.push_back(
                    PawnInfo{i, 10 * i + p, 10 * i + p + 6, 7 * i, colours[p], i % 2 == 0});
            data.players.push_back(player);
        }
        return MessageEnvelope::Compose("turnchange", J::Write(data)) + "\n";
    }();
    return frame;
}

// Averages each round over 2000 calls, so reading the clock costs next to nothing per call, and
// returns the lowest of five averages, since interruptions can only make a round slower. The huge
// starting value guarantees that the first round replaces it.
template <class F>
double NanosPerCall(F&& f) {
    constexpr int kRounds = 5;
    constexpr int kCalls = 2000;
    double best = 1e300;
    for (int r = 0; r < kRounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) f();
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / kCalls);
    }
    return best;
}

void BM_CutFrame(benchmark::State& state) {
    const std::string& frame = Frame();
    for (auto _ : state) benchmark::DoNotOptimize(MessageEnvelope::Cut(frame));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(BM_CutFrame);

void BM_FrameToTurnChangeRecord(benchmark::State& state) {
    const std::string& frame = Frame();
    // Cut's result is dereferenced without a check, so Frame() has to stay a text that Cut
    // accepts.
    auto whole = [&] {
        auto message = MessageEnvelope::Cut(frame);
        benchmark::DoNotOptimize(J::Read<TurnChangeBroadcastData>(message->body));
    };
    for (auto _ : state) whole();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
    // Copied out once so that the bare parse gets exactly the bytes the record read gets, with no
    // cutting in its time.
    const std::string body = MessageEnvelope::Cut(frame)->body;
    // These three runs come after the state loop has ended, so they add nothing to the benchmark's
    // own time. All use the same helper, which makes their ratios comparable.
    const double bare = NanosPerCall([&] { benchmark::DoNotOptimize(boost::json::parse(body)); });
    const double cut = NanosPerCall([&] { benchmark::DoNotOptimize(MessageEnvelope::Cut(frame)); });
    const double total = NanosPerCall(whole);
    // With 3000 ns in total, 2000 ns bare and 300 ns for the cut, the counters read 1.5 and 0.1.
    state.counters["x_bare_parse"] = total / bare;
    state.counters["cut_share"] = cut / total;
}
BENCHMARK(BM_FrameToTurnChangeRecord);

}  // namespace

BENCHMARK_MAIN();
