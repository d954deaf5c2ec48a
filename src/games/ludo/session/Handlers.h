#pragma once

#include "games/ludo/session/GameService.h"
#include "games/ludo/session/ServiceLocator.h"
#include "session/handlers/ServiceHandler.h"

namespace Korvell::Games::Ludo {

// Ludo's message handlers are the shared ones over Ludo's service and locator: each a
// name and a service step, listed in ApplicationContainer::InitializeHandlers. "rf"
// clears the background mark first, so a reconnection failure is applied even in the
// background.
using ServiceHandler = Session::ServiceHandler<GameService, ServiceLocator>;
using RFHandler = Session::ReFailedHandler<GameService, ServiceLocator>;

}  // namespace Korvell::Games::Ludo
