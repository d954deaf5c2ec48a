#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "networking/threads/BaseTimerThread.h"
#include "session/tables/TableSnapshot.h"

namespace Korvell::Games::Ludo {

struct Table;

// The start countdown ("STimer"): one tick per protocol second. The tick showing 2
// sends "ps#"; for the Ludo service keys every tick shows the count. At its end it
// removes its own entry.
// Runs on its own thread; reads the table through its snapshot only.
class STimer : public Networking::Websockets::BaseTimerThread {
  public:
    STimer(int32_t count, int32_t timeUnit, std::string tableName,
           std::shared_ptr<Session::TableSnapshot<Table>> table);

    void CountDown(int32_t counter) override;
    void EndTime() override;

    const std::string tableName;
    const std::shared_ptr<Session::TableSnapshot<Table>> table;
};

}  // namespace Korvell::Games::Ludo
