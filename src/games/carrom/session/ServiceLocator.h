#pragma once

#include <memory>
#include <string>

namespace Korvell::Games::Carrom {

class CarromService;

// Hands out the game service for a table's service key (its gameType) and kind:
//   classic_regular     RealGameService      / PlayGameService
//   classic_bo3         RealBoXGameService   on both
//   freestyle_regular   FreestyleGameService on both
//   freestyle_bo3       RealGameService      / PlayGameService
// Written on the main thread (InitializeGameServices); read from any thread.
class ServiceLocator {
  public:
    static void InitializeGameServices();
    // Null (and an error logged) when no service serves the key.
    static std::shared_ptr<CarromService> GetGameService(const std::string& key, bool isRealTable);
};

}  // namespace Korvell::Games::Carrom
