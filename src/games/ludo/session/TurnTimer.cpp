#include "games/ludo/session/TurnTimer.h"

#include "common/debugger/Debug.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/GameEncoder.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "games/ludo/session/SessionTimerSupport.h"
#include "games/ludo/session/TimerNames.h"
#include "session/tables/IgnoreCase.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Ludo {

using Session::IgnoreCase;
using Session::SessionTiming;

namespace {

bool IsSelfActive(const Table& table) {
    return IgnoreCase::Equals(table.activePlayer, table.gamePlayer.playerName);
}

}  // namespace

TurnTimer::TurnTimer(int32_t count, int32_t timeUnit_, int32_t totalTime_, std::string tableName_,
                     std::shared_ptr<Session::TableSnapshot<Table>> table_)
    : BaseTimerThread((timeUnit_ / updateEveryMS) * count, SessionTiming::Scale(updateEveryMS)),
      timeUnit(timeUnit_),
      totalTime(totalTime_),
      tableName(std::move(tableName_)),
      table(std::move(table_)) {
    const int64_t secondMs = SessionTiming::SecondMs();
    startingTime = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<int64_t>(count - totalTime) * secondMs);
    if (auto snapshot = table ? table->Get() : nullptr) {
        activePlayer = snapshot->activePlayer;
        turnId_ = snapshot->turnId;
    }
}

void TurnTimer::CountDown(int32_t /*counter*/) {
    auto snapshot = table ? table->Get() : nullptr;
    if (!snapshot || !IgnoreCase::Equals(activePlayer, snapshot->activePlayer)) {
        return;
    }
    const double secondMs = SessionTiming::SecondMs();
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startingTime).count();
    float remaining = static_cast<float>((totalTime * secondMs - elapsedMs) / secondMs);
    if (remaining <= 0) {
        remaining = 0;
        executeCount = 0;
    }
    const int32_t total = totalTime;
    SessionTimerSupport::DispatchToManager(tableName, [remaining, total](Table&, ILudoGameManager& manager) {
        manager.UpdateTurnTimer(remaining, total);
    });
}

void TurnTimer::EndTime() {
    Common::Debugger::Debug::Log("EndTime : TurnTimer");
    if (executeCount < 0) {
        isRun = false;
        return;
    }
    auto snapshot = table ? table->Get() : nullptr;
    // A replaced or removed timer, or a table that has moved on to another turn, sends
    // nothing: only the turn this timer was built for can have timed out.
    if (snapshot && !IsAborted() && snapshot->turnId == turnId_ && IsSelfActive(*snapshot)) {
        if (auto encoder = SessionTimerSupport::EncoderFor(*snapshot)) {
            SessionTimerSupport::Send(tableName, encoder->GetTTE(*snapshot));
        }
    }
    SessionTimerSupport::RemoveSelf(TimerNames::GetFormattedTimerName(tableName, TimerNames::TT), this);
    isRun = false;
}

}  // namespace Korvell::Games::Ludo
