/*
 * Keeps the registry of game services, filled once per InitializeGameServices call and then read
 * by game type and table kind.
 */
#include "games/ludo/session/ServiceLocator.h"

#include "common/debugger/Debug.h"
#include "games/ludo/protocol/GameTypes.h"
#include "games/ludo/session/PlayGameService.h"
#include "games/ludo/session/RealGameService.h"
#include "session/services/KeyedRegistry.h"

namespace Korvell::Games::Ludo {

namespace {
// The function-local static is built on first use, and C++ makes that construction thread-safe.
Session::KeyedRegistry<GameService>& Registry() {
    static Session::KeyedRegistry<GameService> registry;
    return registry;
}
}  // namespace

void ServiceLocator::InitializeGameServices() {
    auto& registry = Registry();
    // Clearing first lets a repeated call start over with fresh services.
    registry.Clear();
    for (std::string_view key : {GameTypes::SpeedRegular, GameTypes::ClassicRegular}) {
        // Two keys times two kinds give four services. Tables with the same key and kind share one
        // instance, so state kept in a service would be shared between them.
        registry.Add(std::string(key), true, std::make_shared<RealGameService>());
        registry.Add(std::string(key), false, std::make_shared<PlayGameService>());
    }
}

std::shared_ptr<GameService> ServiceLocator::GetGameService(const std::string& key, bool isRealTable) {
    auto service = Registry().Get(key, isRealTable);
    if (!service) {
        Common::Debugger::Debug::LogError("No GameService found with the key : " + key +
                                          " & isRealTable :" + (isRealTable ? "True" : "False"));
    }
    return service;
}

}  // namespace Korvell::Games::Ludo
