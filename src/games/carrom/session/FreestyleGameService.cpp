/*
 * Replaces two steps of the inherited service for freestyle tables. The start-time step stores the
 * coin values and target before running the inherited countdown step, and the start step records
 * the first player, seed and round without assigning a coin colour. Both change the live table,
 * publish it, and then hand the screen work to the game manager.
 */
#include "games/carrom/session/FreestyleGameService.h"

#include "common/debugger/Debug.h"
#include "games/carrom/protocol/STimeBroadcastData.h"
#include "games/carrom/protocol/StartBroadcastData.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/TimerNames.h"
#include "session/steps/SessionSteps.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Steps = Session::SessionSteps;

void FreestyleGameService::PostExecuteSTimeBroadcast(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    // Read before the table is touched: a body that throws here leaves the old coin values in
    // place and starts no countdown.
    const auto data = Steps::ReadBody<STimeBroadcastData>(command);
    table->whiteValue = data.whiteValue;
    table->blackValue = data.blackValue;
    table->redValue = data.redValue;
    table->targetValue = data.targetValue;
    // Published before the inherited step, so anything that step starts from the table's snapshot
    // already sees the new values.
    ApplicationContainer::Instance().Publish(command->tableID);
    RealGameService::PostExecuteSTimeBroadcast(command);
    ApplicationContainer::Instance().DispatchWith(
        table, [count = Steps::Truncate(data.startTime)](Table& live, ICarromGameManager& manager) {
            manager.ShowGameStartTimer(live, count, true);
        });
}

void FreestyleGameService::PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    Debug::Log((isRefresh ? "GameService - PostExecuteRefresh: " : "GameService - PostExecuteGamestartBroadcast: ") +
               command->tableID);
    const auto data = Steps::ReadBody<StartBroadcastData>(command);
    const std::string& name = command->tableID;
    // Removed by name instead of clearing all timers, because a turn clock may already be running
    // and has to survive the start.
    Steps::RemoveTimer(name, TimerNames::ConAckT);
    Steps::RemoveTimer(name, TimerNames::ST);
    table->activePlayer = data.activePlayer;
    table->seed = data.seed;
    table->roundId = data.roundId;
    Debug::Log(std::to_string(data.whiteValue) + " \n " + std::to_string(data.blackValue) + " \n " +
               std::to_string(data.redValue) + " \n " + std::to_string(data.targetValue));
    table->gameStarted = true;
    ApplicationContainer::Instance().Publish(name);
    // The acknowledgement goes out from the same kept action that starts the game, just before
    // StartGame; the freestyle UI is set only once the game has started.
    ApplicationContainer::Instance().DispatchKeptWith(table, [isRefresh](Table& live, ICarromGameManager& manager) {
        SendStartA(live);
        manager.StartGame(live, isRefresh);
        manager.SetFreestyleUI();
    });
}

}  // namespace Korvell::Games::Carrom
