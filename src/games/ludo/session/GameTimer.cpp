/*
 * Drives the match clock of a table: the counts go to the game manager for display, and at the end
 * the timer takes itself out of the timer registry.
 */
#include "games/ludo/session/GameTimer.h"

#include "common/debugger/Debug.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/GameTypes.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/TimerNames.h"
#include "session/tables/IgnoreCase.h"
#include "session/timers/TimerSupport.h"

namespace Korvell::Games::Ludo {

GameTimer::GameTimer(int32_t count, int32_t timeUnit, std::string tableName_,
                     std::shared_ptr<Session::TableSnapshot<Table>> table_)
    : BaseTimerThread(count, timeUnit), tableName(std::move(tableName_)), table(std::move(table_)) {}

void GameTimer::CountDown(int32_t counter) {
    auto snapshot = table ? table->Get() : nullptr;
    // A timer built without a table, or whose snapshot is null, shows nothing for this count, and
    // neither does a game type other than SpeedRegular.
    if (!snapshot ||
        !Session::IgnoreCase::Equals(snapshot->gameDefinition.gameType, GameTypes::SpeedRegular)) {
        return;
    }
    // The counter is captured by value because the manager is called on the main thread, possibly
    // after this method has returned.
    ApplicationContainer::Instance().DispatchToManager(tableName, [counter](Table& live, ILudoGameManager& manager) {
        manager.ShowGameTimer(live, counter, true);
    });
}

void GameTimer::EndTime() {
    Common::Debugger::Debug::Log("EndTime : GameTimer");
    isRun = false;
    Session::TimerSupport::RemoveSelf(tableName, TimerNames::GameT, this);
}

}  // namespace Korvell::Games::Ludo
