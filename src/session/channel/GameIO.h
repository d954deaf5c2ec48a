#pragma once

#include <memory>

#include "networking/websockets/Configuration.h"
#include "session/channel/GameAttachment.h"
#include "session/channel/GameHeartBeatMsg.h"

namespace Korvell::Common {
struct BaseTable;
}

namespace Korvell::Session {

class GameListener;

// Opens the running game's channel for a table (one per table name) and keeps its
// listener. The address and cookie come from the running game's build configuration
// (ISessionGame). Process-wide (Instance); main thread.
class GameIO {
  public:
    static GameIO& Instance();

    void InitializeGameChannel(const Common::BaseTable& table);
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

}  // namespace Korvell::Session
