/*
 * Keeps one registry of game services, keyed by game type and by whether the table is real.
 * InitializeGameServices fills it and GetGameService looks entries up, so a lookup made before the
 * first initialization finds nothing.
 */
#include "common/debugger/Debug.h"
#include "games/carrom/protocol/GameTypes.h"
#include "games/carrom/session/FreestyleGameService.h"
#include "games/carrom/session/PlayGameService.h"
#include "games/carrom/session/RealBoXGameService.h"
#include "games/carrom/session/RealGameService.h"
#include "games/carrom/session/ServiceLocator.h"
#include "session/services/KeyedRegistry.h"

namespace Korvell::Games::Carrom {

namespace {

Session::KeyedRegistry<CarromService>& Services() {
    // Built on first use, and C++ makes that construction happen once even if several threads
    // arrive together.
    static Session::KeyedRegistry<CarromService> registry;
    return registry;
}

}  // namespace

void ServiceLocator::InitializeGameServices() {
    auto& registry = Services();
    // Cleared first so a repeated initialization starts from an empty registry.
    registry.Clear();
    for (std::string_view type : {GameTypes::ClassicRegular, GameTypes::FreestyleBo3}) {
        registry.Add(std::string(type), true, std::make_shared<RealGameService>());
        registry.Add(std::string(type), false, std::make_shared<PlayGameService>());
    }
    // Both kinds get the same class but separate instances, so real and free tables share no
    // service state.
    for (bool real : {true, false}) {
        registry.Add(std::string(GameTypes::ClassicBo3), real, std::make_shared<RealBoXGameService>());
        registry.Add(std::string(GameTypes::FreestyleRegular), real, std::make_shared<FreestyleGameService>());
    }
}

std::shared_ptr<CarromService> ServiceLocator::GetGameService(const std::string& key, bool isRealTable) {
    auto service = Services().Get(key, isRealTable);
    if (!service) {
        Common::Debugger::Debug::LogError("No GameService found with the key : " + key + " & isRealTable :" +
                                          (isRealTable ? "True" : "False"));
    }
    return service;
}

}  // namespace Korvell::Games::Carrom
