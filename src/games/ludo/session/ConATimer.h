#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "networking/threads/BaseTimerThread.h"
#include "session/tables/TableSnapshot.h"

namespace Korvell::Games::Ludo {

struct Table;

// The wait-for-players countdown ("ConAckTimer"): one tick per protocol second,
// each showing the count through SetConnected. At its end it only stops ticking and
// stays registered until the next "stime", "start" or "rcona" removes it.
// Runs on its own thread; reads the table through its snapshot only.
class ConATimer : public Networking::Websockets::BaseTimerThread {
  public:
    ConATimer(int32_t count, int32_t timeUnit, std::string tableName,
              std::shared_ptr<Session::TableSnapshot<Table>> table);

    void CountDown(int32_t counter) override;
    void EndTime() override;

    const std::string tableName;
    const std::shared_ptr<Session::TableSnapshot<Table>> table;
};

}  // namespace Korvell::Games::Ludo
