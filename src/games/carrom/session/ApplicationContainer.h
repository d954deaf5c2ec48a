#pragma once

#include <string>

#include "games/carrom/session/ICarromGameManager.h"
#include "games/carrom/session/Table.h"
#include "session/container/SessionContainer.h"

namespace Korvell::Games::Carrom {

// Carrom's session container: the shared container over Carrom's table and game
// manager, with Carrom's 21 handlers, its queue windows ("turnfinished" and "rcona" each
// open a one-second busy window) and its channel answers (the connect message as soon as
// the channel opens). One per process (Instance).
class ApplicationContainer : public Session::SessionContainer<Table, ICarromGameManager> {
  public:
    static ApplicationContainer& Instance();

    // Stops the previous match (timers, channels), registers the handlers, services,
    // encoders and Carrom's session hooks, and stores a copy of `table` under a fresh
    // name, which it returns.
    std::string InitializeHandlers(const Table& table);

    static Session::QueueManager::DelayTable CarromDelays();

  private:
    ApplicationContainer();
};

}  // namespace Korvell::Games::Carrom
