// Server-side costs of a Ludo match: the pure rules alone, and a whole 4-player
// room (bots, clocks, every frame written as JSON) driven by a manual clock.
#include <benchmark/benchmark.h>

#include "devserver/ludo/DiceSource.h"
#include "devserver/ludo/LudoBot.h"
#include "devserver/ludo/LudoRoomFactory.h"
#include "devserver/ludo/LudoRules.h"
#include "devserver/rooms/ManualRoomHost.h"
#include "devserver/rooms/RoomRegistry.h"
#include "devserver/server/ServerOptions.h"

namespace {

using namespace Korvell::DevServer;

// Two bots play speed rules to the end; items are turns.
void BM_RulesBotMatch(benchmark::State& state) {
    std::int64_t turns = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        Ludo::LudoRules rules(*Ludo::LudoRulesConfig::For("speed_regular", 2), {"a", "b"});
        Ludo::DiceSource dice(seed++, {});
        rules.NextTurn();
        while (!rules.IsOver() && rules.TurnId() < 2000) {
            const int seat = rules.ActiveSeat();
            rules.Roll(seat, dice.Next());
            if (rules.GetPhase() == Ludo::Phase::AwaitMove)
                rules.Move(seat, Ludo::LudoBot::ChoosePawn(rules, seat));
            rules.NextTurn();
        }
        turns += rules.TurnId();
        benchmark::DoNotOptimize(rules.Players().data());
    }
    state.SetItemsProcessed(turns);
}
BENCHMARK(BM_RulesBotMatch);

// A 4-player room: one silent person (disqualified after three turns) and three bots
// play to the result through the room's clocks; items are frames the room sent.
void BM_RoomBotMatch(benchmark::State& state) {
    ServerOptions options;
    options.bots = 3;
    std::int64_t frames = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        options.seed = seed++;
        ManualRoomHost host;
        RoomRegistry rooms(host, std::make_unique<Ludo::LudoRoomFactory>(options), options, "127.0.0.1:1");
        rooms.OnFrame(1,
                      R"(con#{"gameId":"B1","gametype":"speed_regular","playerName":"ann","playerMode":4})");
        while (host.RoomsFinished() == 0 && host.RunNext()) {
        }
        frames += static_cast<std::int64_t>(host.FramesSent());
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_RoomBotMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
