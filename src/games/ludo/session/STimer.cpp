#include "games/ludo/session/STimer.h"

#include "common/debugger/Debug.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/GameTypes.h"
#include "games/ludo/session/GameEncoder.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "games/ludo/session/SessionTimerSupport.h"
#include "games/ludo/session/TimerNames.h"
#include "session/tables/IgnoreCase.h"

namespace Korvell::Games::Ludo {

namespace {
constexpr int32_t kPsTick = 2;  // the count at which "ps#" goes out
}

STimer::STimer(int32_t count, int32_t timeUnit, std::string tableName_,
               std::shared_ptr<Session::TableSnapshot<Table>> table_)
    : BaseTimerThread(count, timeUnit), tableName(std::move(tableName_)), table(std::move(table_)) {}

void STimer::CountDown(int32_t counter) {
    auto snapshot = table ? table->Get() : nullptr;
    if (!snapshot) {
        return;
    }
    if (counter == kPsTick) {
        if (auto encoder = SessionTimerSupport::EncoderFor(*snapshot)) {
            SessionTimerSupport::Send(tableName, encoder->GetPS(*snapshot));
        }
    }
    const std::string& key = snapshot->gameDefinition.gameType;
    if (Session::IgnoreCase::Equals(key, GameTypes::SpeedRegular) ||
        Session::IgnoreCase::Equals(key, GameTypes::ClassicRegular)) {
        SessionTimerSupport::DispatchToManager(tableName, [counter](Table& live, ILudoGameManager& manager) {
            manager.ShowGameStartTimer(live, counter, true);
        });
    }
}

void STimer::EndTime() {
    Common::Debugger::Debug::Log("EndTime : STimer");
    isRun = false;
    SessionTimerSupport::RemoveSelf(TimerNames::GetFormattedTimerName(tableName, TimerNames::ST), this);
}

}  // namespace Korvell::Games::Ludo
