#pragma once

#include <string_view>

#include "games/carrom/session/GameService.h"
#include "session/services/KindLoggingService.h"

namespace Korvell::Games::Carrom {

// The real-money tables' service: GameService with its log lines naming the kind.
class RealGameService : public Session::KindLoggingService<GameService> {
  protected:
    std::string_view Kind() const override { return "RealGameService"; }
};

}  // namespace Korvell::Games::Carrom
