#pragma once

#include <string>

#include "games/pool/session/IPoolGameManager.h"
#include "games/pool/session/Table.h"
#include "session/container/SessionContainer.h"

namespace Korvell::Games::Pool {

// Pool's session container: the shared container over Pool's table and game manager,
// with Pool's handler table, its queue windows ("turnfinished" and "rcona" each open a
// one-second busy window) and its channel answers (the connect message as soon as the
// channel opens). One per process (Instance).
class ApplicationContainer : public Session::SessionContainer<Table, IPoolGameManager> {
  public:
    static ApplicationContainer& Instance();

    // Stops the previous match (timers, channels), registers the handlers, services,
    // encoders and Pool's session hooks, and stores a copy of `table` under a fresh
    // name, which it returns.
    std::string InitializeHandlers(const Table& table);

    static Session::QueueManager::DelayTable PoolDelays();

  private:
    ApplicationContainer();
};

}  // namespace Korvell::Games::Pool
