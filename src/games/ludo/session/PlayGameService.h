#pragma once

#include "games/ludo/session/GameService.h"

namespace Korvell::Games::Ludo {

// The free tables' service: GameService with its own log lines.
class PlayGameService : public GameService {
  public:
    void ExecuteG(const Cmd& command) override;
    void PostExecuteConnectAck(const Cmd& command) override;
};

}  // namespace Korvell::Games::Ludo
