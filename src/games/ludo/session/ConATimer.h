#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "session/tables/TableSnapshot.h"
#include "session/timers/ConATimer.h"

namespace Korvell::Games::Ludo {

struct Table;

// The wait-for-players countdown ("ConAckTimer"): each tick shows the count through
// SetConnected. At its end it only stops ticking and stays registered until the next
// "stime", "start" or "rcona" removes it. Runs on its own thread.
class ConATimer : public Session::ConATimer {
  public:
    ConATimer(int32_t count, int32_t timeUnit, std::string tableName,
              std::shared_ptr<Session::TableSnapshot<Table>> table);

  protected:
    void OnCount(int32_t counter) override;
};

}  // namespace Korvell::Games::Ludo
