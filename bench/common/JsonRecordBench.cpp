// Reading and writing a representative record, against a bare Boost.JSON parse of the same
// text. The "x_bare_parse" counter of BM_ReadTurnChange is read time / bare parse time.

#include <benchmark/benchmark.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <string>

#include "TurnChangeRecord.h"
#include "common/json/JsonRecord.h"

namespace {

namespace J = Korvell::Common::Json;
using Korvell::Bench::SampleTurnChange;
using Korvell::Bench::TurnChangeBroadcastData;

// The sample is written once, on first use, and the same text then serves the reading benchmarks
// and the bare ones, so their times can be compared.
const std::string& Body() {
    static const std::string body = J::Write(SampleTurnChange());
    return body;
}

// Times five rounds of 2000 calls and returns the lowest round average in nanoseconds. Taking the
// minimum drops rounds slowed by other work on the machine; the clock is read once around a whole
// round, so its cost is spread over 2000 calls.
template <class F>
double NanosPerCall(F&& f) {
    constexpr int kRounds = 5;
    constexpr int kCalls = 2000;
    // Larger than any real average, so the first round always replaces it.
    double best = 1e300;
    for (int r = 0; r < kRounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) {
            f();
        }
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / kCalls);
    }
    return best;
}

// The baseline: it builds the generic JSON value only, with no conversion to a typed record.
void BM_BareParseTurnChange(benchmark::State& state) {
    const std::string& body = Body();
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(body);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_BareParseTurnChange);

void BM_ReadTurnChange(benchmark::State& state) {
    const std::string& body = Body();
    for (auto _ : state) {
        auto record = J::Read<TurnChangeBroadcastData>(body);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
    // Both sides are measured again here, one after the other and outside the timed loop, because
    // a benchmark cannot use the result of another. A counter of 2 would mean that reading the
    // record takes twice as long as the bare parse.
    const double bare = NanosPerCall([&] { benchmark::DoNotOptimize(boost::json::parse(body)); });
    const double read =
        NanosPerCall([&] { benchmark::DoNotOptimize(J::Read<TurnChangeBroadcastData>(body)); });
    state.counters["x_bare_parse"] = read / bare;
}
BENCHMARK(BM_ReadTurnChange);

// The record is built once outside the loop, so only the writing is timed. Bytes are summed from
// the texts produced, which makes the throughput that of the output.
void BM_WriteTurnChange(benchmark::State& state) {
    const TurnChangeBroadcastData record = SampleTurnChange();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = J::Write(record);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteTurnChange);

// The text is parsed once beforehand, so the loop times only the serialising of a ready value, as
// a baseline for the typed writing.
void BM_BareSerializeTurnChange(benchmark::State& state) {
    const boost::json::value v = boost::json::parse(Body());
    for (auto _ : state) {
        std::string text = boost::json::serialize(v);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BareSerializeTurnChange);

}  // namespace

BENCHMARK_MAIN();
