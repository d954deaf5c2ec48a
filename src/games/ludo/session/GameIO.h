#pragma once

#include <memory>

#include "games/ludo/session/GameAttachment.h"
#include "games/ludo/session/GameHeartBeatMsg.h"
#include "networking/websockets/Configuration.h"

namespace Korvell::Games::Ludo {

struct Table;
class GameListener;

// Opens Ludo's game channel for a table (one per table name) and keeps its listener.
// Process-wide (Instance); main thread.
class GameIO {
  public:
    static GameIO& Instance();

    void InitializeGameChannel(const Table& table);
    // Makes the listener take its cookie again from the active build configuration.
    void RefreshAwsCookie();

    std::shared_ptr<GameListener> Listener() const { return gameListener; }

    std::shared_ptr<GameAttachment> gameAttachment;
    GameHeartBeatMsg gameHBMsg;
    Networking::Websockets::Configuration config;

  private:
    GameIO() = default;
    std::shared_ptr<GameListener> gameListener;
};

}  // namespace Korvell::Games::Ludo
