/*
 * Sets up a pool match in the session layer: which protocol name runs which GameService step, how
 * long certain messages hold the queue, and which session hooks apply. InitializeHandlers builds
 * the handler table first, installs the hooks next, and hands the table to the shared container
 * last, with a callback that fills the service and encoder locators.
 */
#include "games/pool/session/ApplicationContainer.h"

#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/protocol/ProtocolNames.h"
#include "games/pool/session/GameEncoder.h"
#include "games/pool/session/GameService.h"
#include "games/pool/session/Locators.h"
#include "session/container/ContainerSessionGame.h"
#include "session/handlers/CommonHandlerRows.h"
#include "session/handlers/ServiceHandler.h"

namespace Korvell::Games::Pool {

namespace {

using N = ServerProtocolNames;
using S = GameService;
using Handler = Session::ServiceHandler<GameService, ServiceLocator>;

// Pairs a handler name with the GameService method it runs; the name is separate from the protocol
// key in the table.
std::shared_ptr<Networking::Websockets::Handler> Row(const char* name, Handler::Step step) {
    return std::make_shared<Handler>(name, step);
}

}  // namespace

ApplicationContainer& ApplicationContainer::Instance() {
    // Built on the first call; the language guarantees a single construction even when several
    // threads arrive at once.
    static ApplicationContainer container;
    return container;
}

ApplicationContainer::ApplicationContainer() : SessionContainer(PoolDelays()) {}

Session::QueueManager::DelayTable ApplicationContainer::PoolDelays() {
    return {{"turnfinished", 1}, {"rcona", 1}};
}

std::string ApplicationContainer::InitializeHandlers(const Table& table) {
    // The rows every game has, then Pool's own.
    HandlerTable handlers = Session::CommonHandlerRows<S, ServiceLocator>();
    // Appended after the common rows, so those keep the front of the table.
    handlers.insert(handlers.end(),
                    {
                        {N::POCKETCALLED, Row("PocketCalledBroadcastHandler", &S::ExecutePocketCalled)},
                        {N::CUEAIMCHANGED, Row("StrikerMovedBroadcastHandler", &S::ExecuteAimChanged)},
                        {N::STRIKED, Row("StrikedBroadcastHandler", &S::ExecuteStriked)},
                        {N::SYNCED, Row("SyncedBroadcastHandler", &S::ExecuteSynced)},
                        {N::TURNFINISHED, Row("TurnFinishedBroadcastHandler", &S::ExecuteTurnFinished)},
                    });
    Session::SessionGame::Install(
        std::make_shared<Session::ContainerSessionGame<ApplicationContainer, EncoderLocator, PoolEnvConfig>>(
            Session::ConnectPolicy::Immediate));
    return Register(table, std::move(handlers), [] {
        ServiceLocator::InitializeGameServices();
        EncoderLocator::InitializeGameEncoders();
    });
}

}  // namespace Korvell::Games::Pool
