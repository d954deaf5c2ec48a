#pragma once

#include "games/ludo/session/GameService.h"

namespace Korvell::Games::Ludo {

// The real-money tables' service: GameService with its own log lines.
class RealGameService : public GameService {
  public:
    void ExecuteG(const Cmd& command) override;
    void PostExecuteConnectAck(const Cmd& command) override;
};

}  // namespace Korvell::Games::Ludo
