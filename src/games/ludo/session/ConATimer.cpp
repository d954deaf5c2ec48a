#include "games/ludo/session/ConATimer.h"

#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "games/ludo/session/SessionTimerSupport.h"

namespace Korvell::Games::Ludo {

ConATimer::ConATimer(int32_t count, int32_t timeUnit, std::string tableName_,
                     std::shared_ptr<Session::TableSnapshot<Table>> table_)
    : BaseTimerThread(count, timeUnit), tableName(std::move(tableName_)), table(std::move(table_)) {}

void ConATimer::CountDown(int32_t counter) {
    SessionTimerSupport::DispatchToManager(tableName, [counter](Table& live, ILudoGameManager& manager) {
        manager.SetConnected(static_cast<float>(counter), live);
    });
}

void ConATimer::EndTime() {
    isRun = false;
}

}  // namespace Korvell::Games::Ludo
