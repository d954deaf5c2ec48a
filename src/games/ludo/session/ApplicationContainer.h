#pragma once

#include <string>

#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "session/container/SessionContainer.h"

namespace Korvell::Games::Ludo {

// Ludo's session container: the shared container over Ludo's table and game manager,
// with Ludo's handler table and queue windows ("start" and "rcona" each open a
// one-second busy window). One per process (Instance).
class ApplicationContainer : public Session::SessionContainer<Table, ILudoGameManager> {
  public:
    static ApplicationContainer& Instance();

    // Stops the previous match (timers, channels), registers the 22 Ludo handlers,
    // the services and encoders and Ludo's session hooks, and stores a copy of `table`
    // under a fresh name. Returns that name.
    std::string InitializeHandlers(const Table& table);

    static Session::QueueManager::DelayTable LudoDelays();

  private:
    ApplicationContainer();
};

}  // namespace Korvell::Games::Ludo
