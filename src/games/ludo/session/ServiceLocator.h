#pragma once

#include <map>
#include <memory>
#include <string>

namespace Korvell::Games::Ludo {

class GameService;

// Hands out the game service for a table's service key (its gameType) and kind: a
// RealGameService or a PlayGameService under "speed_regular" and "classic_regular".
// Written on the main thread (InitializeGameServices); read from any thread.
class ServiceLocator {
  public:
    static void InitializeGameServices();
    // Null (and an error logged) when no service serves the key.
    static std::shared_ptr<GameService> GetGameService(const std::string& key, bool isRealTable);
};

}  // namespace Korvell::Games::Ludo
