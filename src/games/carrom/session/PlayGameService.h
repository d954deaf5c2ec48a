#pragma once

#include "games/carrom/session/GameService.h"

namespace Korvell::Games::Carrom {

// The free-table service: the base steps with a log line after "g" and "cona".
class PlayGameService final : public GameService {
  public:
    void ExecuteG(const Cmd& command) override;
    void PostExecuteConnectAck(const Cmd& command) override;
};

}  // namespace Korvell::Games::Carrom
